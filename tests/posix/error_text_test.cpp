// The German texts of platform errors, whatever locales the system has.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "posix/ErrorText.h"
#include "posix/TransferText.h"

namespace {

// Listed codes map to a fixed German phrase without a closing period. Others, including zero and
// negative values, fall back to the number, as -3 does with "Systemfehler -3", so the result is
// never empty.
TEST(ErrorText, NamesCommonErrnoValuesInGerman) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {ENOENT, "Datei oder Ordner nicht gefunden"},
      {EACCES, "Keine Berechtigung"},
      {EPERM, "Vorgang nicht erlaubt"},
      {EEXIST, "Datei oder Ordner existiert bereits"},
      {ENOTDIR, "Kein Ordner"},
      {EISDIR, "Ist ein Ordner"},
      {ENOSPC, "Kein Speicherplatz mehr frei"},
      {EROFS, "Schreibgeschütztes Dateisystem"},
      {EXDEV, "Nicht über Dateisystemgrenzen möglich"},
      {ENOTEMPTY, "Ordner ist nicht leer"},
      {ELOOP, "Zu viele Ebenen symbolischer Links"},
      {ENAMETOOLONG, "Name zu lang"},
      {EBUSY, "Wird gerade benutzt"},
      {EIO, "Ein- oder Ausgabefehler"},
      {ENOEXEC, "Kein ausführbares Programm"},
      {E2BIG, "Argumentliste zu lang"},
      {ENOMEM, "Nicht genügend Arbeitsspeicher"},
      {0, "Systemfehler 0"},
      {123456, "Systemfehler 123456"},
      {-3, "Systemfehler -3"},
  };
  // The code is added to the failure message, because the loop would otherwise not show which row
  // failed.
  for (const auto& [code, text] : cases) EXPECT_EQ(posix::errnoText(code), text) << code;
}

// The sentence is built from the item's name in German quotation marks, the verb, the errno phrase
// and one period. An empty name is not replaced: the quotation marks then stand with nothing
// between them.
TEST(ErrorText, QuotesTheItemAndEndsTheSentence) {
  EXPECT_EQ(posix::itemError("Tastova.app", "kopieren", EACCES).localizedDescription,
            "„Tastova.app“ ließ sich nicht kopieren: Keine Berechtigung.");
  EXPECT_EQ(posix::itemError("", "starten", 77777).localizedDescription,
            "„“ ließ sich nicht starten: Systemfehler 77777.");
}

// For the recognised classes the detail is dropped: CURLE_COULDNT_CONNECT with "Failed to connect"
// gives only the German sentence. Several codes may share one text, as host and proxy lookup do.
TEST(TransferText, SaysWhatFailedByClassOfCurlError) {
  // Asked of the linked libcurl at run time, since its wording can differ between versions.
  const std::string curlReason = curl_easy_strerror(CURLE_RECV_ERROR);
  const struct {
    CURLcode code;
    const char* detail;
    // An owning string, unlike the detail, because the last rows are concatenated with curlReason
    // at run time.
    std::string text;
  } cases[] = {
      {CURLE_COULDNT_CONNECT, "Failed to connect", "Der Server ist nicht erreichbar."},
      {CURLE_COULDNT_RESOLVE_HOST, "", "Der Server wurde nicht gefunden."},
      {CURLE_COULDNT_RESOLVE_PROXY, "", "Der Server wurde nicht gefunden."},
      {CURLE_OPERATION_TIMEDOUT, "after 500 ms",
       "Zeitüberschreitung: Der Server hat nicht rechtzeitig geantwortet."},
      {CURLE_PEER_FAILED_VERIFICATION, "unable to get local issuer certificate",
       "Das Zertifikat des Servers ist nicht vertrauenswürdig."},
      {CURLE_SSL_CACERT_BADFILE, "", "Das Zertifikat des Servers ist nicht vertrauenswürdig."},
      {CURLE_UNSUPPORTED_PROTOCOL, "Protocol \"http\" not supported or disabled in libcurl",
       "Nur verschlüsselte Verbindungen über HTTPS sind erlaubt."},
      {CURLE_FILESIZE_EXCEEDED, "", "Die Antwort des Servers ist größer als erlaubt."},
      // Others keep curl's own words, the error buffer's trailing period and line break dropped.
      {CURLE_RECV_ERROR, "", "Die Übertragung ist fehlgeschlagen: " + curlReason + "."},
      {CURLE_RECV_ERROR, "Connection reset by peer.\n",
       "Die Übertragung ist fehlgeschlagen: " + curlReason + ": Connection reset by peer."},
  };
  for (const auto& [code, detail, text] : cases)
    EXPECT_EQ(posix::transferText(code, detail), text) << code;
}

}  // namespace
