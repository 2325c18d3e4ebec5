/*
 * Turns a libcurl result code into a German sentence. Several known causes share a fixed wording
 * that ignores the detail, and the remaining codes fall through to curl's own reason.
 */
#include "posix/TransferText.h"

namespace posix {
namespace {

// curl's error buffer may end in a period or a line break; the sentence brings its own.
std::string trimmed(std::string text) {
  // The emptiness test has to come first, since back() on an empty string is undefined.
  // "Failed.\n" loses the line break, then the period, and leaves "Failed".
  while (!text.empty() && (text.back() == '.' || text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

}  // namespace

std::string transferText(CURLcode code, const std::string& detail) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
      return "Der Server ist nicht erreichbar.";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "Der Server wurde nicht gefunden.";
    case CURLE_OPERATION_TIMEDOUT:
      return "Zeitüberschreitung: Der Server hat nicht rechtzeitig geantwortet.";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      return "Das Zertifikat des Servers ist nicht vertrauenswürdig.";
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "Nur verschlüsselte Verbindungen über HTTPS sind erlaubt.";
    case CURLE_FILESIZE_EXCEEDED:
      return "Die Antwort des Servers ist größer als erlaubt.";
    default:
      break;
  }
  std::string reason = trimmed(curl_easy_strerror(code));
  // Trimming before the test keeps a detail of mere periods, spaces or line breaks from leaving a
  // dangling colon.
  if (const std::string more = trimmed(detail); !more.empty()) reason += ": " + more;
  return "Die Übertragung ist fehlgeschlagen: " + reason + ".";
}

}  // namespace posix
