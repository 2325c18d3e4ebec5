#include <gtest/gtest.h>

#include "common/CaseName.h"
#include "update/release.h"

namespace {

struct URLCase {
  const char* name;
  const char* text;
  bool parses;
};

class URLSyntax : public ::testing::TestWithParam<URLCase> {};

TEST_P(URLSyntax, FollowsTheAbsoluteURIRule) {
  EXPECT_EQ(update::parsesAsURL(GetParam().text), GetParam().parses) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, URLSyntax,
    ::testing::Values(
        URLCase{"Plain", "https://example.org/d/Tastova-1.4.0.dmg", true},
        URLCase{"QueryAndFragment", "https://a/b?c=d/e?f#g/h?:@", true},
        URLCase{"UserInfoAndPort", "https://u:p%41@example.org:8443/x", true},
        URLCase{"EmptyPort", "https://a:/x", true}, URLCase{"IPv4", "https://127.0.0.1/x", true},
        URLCase{"IPv6", "https://[2001:db8::1]:443/x", true},
        URLCase{"IPv6Full", "https://[1:2:3:4:5:6:7:8]/", true},
        URLCase{"IPv6WithIPv4", "https://[::ffff:192.0.2.1]/", true},
        URLCase{"IPv6Unspecified", "https://[::]/", true},
        URLCase{"IPvFuture", "https://[v7.a:b]/", true}, URLCase{"NoAuthority", "mailto:a@b", true},
        URLCase{"PathAbsolute", "file:/tmp/x", true}, URLCase{"SchemeOnly", "x:", true},
        URLCase{"SubDelimsInPath", "https://a/!$&'()*+,;=:@", true},
        URLCase{"SecondFragmentMark", "https://a/b#c#d", false},
        URLCase{"StrayBracketInPath", "https://a/b[", false},
        URLCase{"StrayBracketInQuery", "https://a/?q=]", false},
        URLCase{"BracketInRegName", "https://a[b/", false},
        URLCase{"UnclosedIPLiteral", "https://[::1/x", false},
        URLCase{"IPv6TooLong", "https://[1:2:3:4:5:6:7:8:9]/", false},
        URLCase{"IPv6TwoGaps", "https://[1::2::3]/", false},
        URLCase{"IPv6LongPiece", "https://[12345::]/", false},
        URLCase{"IPv6GapWithEightPieces", "https://[1:2:3:4::5:6:7:8]/", false},
        URLCase{"IPv6BadIPv4", "https://[::1.2.3.256]/", false},
        URLCase{"IPLiteralNotAnAddress", "https://[example]/", false},
        URLCase{"PortNotDigits", "https://a:8o/", false},
        URLCase{"TwoAts", "https://a@b@c/", false},
        URLCase{"Space", "https://exa mple.org/a.dmg", false},
        URLCase{"BadEscape", "https://example.org/%zz", false},
        URLCase{"ShortEscape", "https://example.org/%4", false},
        URLCase{"NonASCII", "https://example.org/\xC3\xA4", false},
        URLCase{"Backslash", "https://a\\b/", false},
        URLCase{"NoScheme", "example.org/a.dmg", false}, URLCase{"EmptyScheme", "://a", false},
        URLCase{"SchemeStartsWithDigit", "1https://a", false},
        URLCase{"SchemeWithUnderscore", "ht_tp://a", false}),
    test_common::CaseName{});

}  // namespace
