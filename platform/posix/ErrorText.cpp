/*
 * Turns errno values into German messages for the user, either alone or inside a sentence that
 * names the item and the failed action.
 */
#include "posix/ErrorText.h"

#include <cerrno>

namespace posix {
namespace {

// One row of the table; `text` points to a string literal, so it stays valid for the whole run.
struct Meaning {
  int code;
  const char* text;
};

// Our own wording, not the C library's: its messages follow the installed locales.
constexpr Meaning kMeanings[] = {
    {EPERM, "Vorgang nicht erlaubt"},
    {ENOENT, "Datei oder Ordner nicht gefunden"},
    {EIO, "Ein- oder Ausgabefehler"},
    {E2BIG, "Argumentliste zu lang"},
    {ENOEXEC, "Kein ausführbares Programm"},
    {EAGAIN, "Vorübergehend nicht verfügbar"},
    {ENOMEM, "Nicht genügend Arbeitsspeicher"},
    {EACCES, "Keine Berechtigung"},
    {EBUSY, "Wird gerade benutzt"},
    {EEXIST, "Datei oder Ordner existiert bereits"},
    {EXDEV, "Nicht über Dateisystemgrenzen möglich"},
    {ENOTDIR, "Kein Ordner"},
    {EISDIR, "Ist ein Ordner"},
    {EINVAL, "Ungültiges Argument"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {EMFILE, "Zu viele offene Dateien"},
    {ETXTBSY, "Programmdatei wird gerade benutzt"},
    {EFBIG, "Datei zu groß"},
    {ENOSPC, "Kein Speicherplatz mehr frei"},
    {EROFS, "Schreibgeschütztes Dateisystem"},
    {EMLINK, "Zu viele Links"},
    {ENAMETOOLONG, "Name zu lang"},
    {ENOTEMPTY, "Ordner ist nicht leer"},
    {ELOOP, "Zu viele Ebenen symbolischer Links"},
    {EDQUOT, "Speicherkontingent überschritten"},
};

}  // namespace

// Searches the rows in order; a code without a row still gives a message with its number, so 0
// becomes "Systemfehler 0".
std::string errnoText(int code) {
  for (const Meaning& meaning : kMeanings)
    if (meaning.code == code) return meaning.text;
  return "Systemfehler " + std::to_string(code);
}

// `action` must be a German infinitive to fit the sentence: "a.txt", "öffnen" and ENOENT give
// „a.txt“ ließ sich nicht öffnen: Datei oder Ordner nicht gefunden. The final full stop is added
// here, so the texts in the table carry none.
platform::Error itemError(const std::string& name, const std::string& action, int code) {
  return {"„" + name + "“ ließ sich nicht " + action + ": " + errnoText(code) + "."};
}

}  // namespace posix
