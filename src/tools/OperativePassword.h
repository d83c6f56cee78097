#pragma once
// The password of the operative status, checked without the password itself: the settings store holds a salted,
// iterated hash of it (PBKDF2 with HMAC-SHA-256) under "OperativePasswordHash", as
// "pbkdf2-sha256$<iterations>$<salt in hex>$<key in hex>"; without an entry the program's own hash stands. The
// typed text is hashed the same way and compared in constant time. Neither text is ever logged.

#include <wx/string.h>

#include <string>

namespace qvt::tools {

extern const char* const kOperativePasswordHashKey;

// The hash the program holds when the settings store names none.
const char* DefaultOperativePasswordHash();
// A hash of the password in the format above, with that salt and number of iterations.
wxString HashOperativePassword(const wxString& password, const std::string& salt, int iterations);
// Whether the typed text is the password of the hash: exact, case-sensitive, whole, without trimming. False for a
// hash that cannot be read.
bool MatchesPasswordHash(const wxString& typed, const wxString& hash);
// Against the settings store's hash, else the program's own.
bool IsOperativePassword(const wxString& typed);

}  // namespace qvt::tools
