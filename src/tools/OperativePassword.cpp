/*
 * Checks a typed password against a hash kept as text in four fields parted by dollar signs.
 * IsOperativePassword picks the hash to use, and MatchesPasswordHash splits it, derives a key from
 * the typed text with the same salt and iteration count, and compares the two keys.
 * HashOperativePassword goes the other way and writes such a text, so both directions share
 * DeriveKey and must keep the same field order.
 */
#include "tools/OperativePassword.h"

#include "foundation/Misc.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <wx/log.h>
#include <wx/tokenzr.h>

#include <vector>

namespace qvt::tools {

const char* const kOperativePasswordHashKey = "OperativePasswordHash";

namespace {

constexpr int kKeyLength = 32;
// The iteration count is read from text, so this limit bounds the time one check can take and
// keeps the later cast from long to int in range.
constexpr int kMaxIterations = 10000000;

std::string ToHex(const unsigned char* bytes, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < size; ++i) {
        // The high four bits come first, so the byte 0x5a is written as "5a", the order FromHex
        // reads back.
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

// After a failure in the middle, bytes holds the pairs read so far, so it is to be used only when
// the answer is true.
bool FromHex(const wxString& hex, std::vector<unsigned char>& bytes)
{
    if (hex.empty() || hex.length() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.length(); i += 2) {
        unsigned long byte = 0;
        if (!hex.Mid(i, 2).ToULong(&byte, 16))
            return false;
        bytes.push_back(static_cast<unsigned char>(byte));
    }
    return true;
}

bool DeriveKey(const wxString& password, const std::vector<unsigned char>& salt, int iterations,
               std::vector<unsigned char>& key)
{
    // The buffer is held in a local because the derivation reads its bytes; the length passed is
    // in UTF-8 bytes, not characters.
    const wxScopedCharBuffer utf8 = password.utf8_str();
    key.assign(kKeyLength, 0);
    return PKCS5_PBKDF2_HMAC(utf8.data(), static_cast<int>(utf8.length()), salt.data(), static_cast<int>(salt.size()),
                             iterations, EVP_sha256(), kKeyLength, key.data()) == 1;
}

}  // namespace

const char* DefaultOperativePasswordHash()
{
    return "pbkdf2-sha256$100000$51756f7276616e74206f7065726174697665207631$"
           "217d7bffdb7032b8dc39b1b22e132a421c81432b6d3540f3627510bfd6a7d1e3";
}

wxString HashOperativePassword(const wxString& password, const std::string& salt, int iterations)
{
    const std::vector<unsigned char> saltBytes(salt.begin(), salt.end());
    std::vector<unsigned char> key;
    // The empty string answered on failure has no four fields, so MatchesPasswordHash refuses it.
    if (!DeriveKey(password, saltBytes, iterations, key))
        return wxString();
    return wxString::Format("pbkdf2-sha256$%d$%s$%s", iterations, ToHex(saltBytes.data(), saltBytes.size()),
                            ToHex(key.data(), key.size()));
}

bool MatchesPasswordHash(const wxString& typed, const wxString& hash)
{
    // Empty fields are kept, so a missing salt still counts as a field and is then refused by
    // FromHex.
    const wxArrayString parts = wxStringTokenize(hash, "$", wxTOKEN_RET_EMPTY_ALL);
    long iterations = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> expected;
    // The count is tested first, since the tests after it index the four fields.
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256" || !parts[1].ToLong(&iterations) || iterations < 1 ||
        iterations > kMaxIterations || !FromHex(parts[2], salt) || !FromHex(parts[3], expected) ||
        expected.size() != kKeyLength) {
        wxLogWarning("The stored hash of the operative password cannot be read.");
        return false;
    }
    std::vector<unsigned char> key;
    if (!DeriveKey(typed, salt, static_cast<int>(iterations), key))
        return false;
    // Both buffers hold kKeyLength bytes here: DeriveKey sizes the one, and the test above checked
    // the other.
    return CRYPTO_memcmp(key.data(), expected.data(), kKeyLength) == 0;
}

bool IsOperativePassword(const wxString& typed)
{
    wxString hash = misc::ReadConfigString(kOperativePasswordHashKey);
    if (hash.empty())
        hash = DefaultOperativePasswordHash();
    return MatchesPasswordHash(typed, hash);
}

}  // namespace qvt::tools
