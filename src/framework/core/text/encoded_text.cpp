/*
 * Encodes, digests and enciphers texts, each function working only on its arguments. The cipher
 * functions chain two steps: encryption ends in Base64, and decryption first undoes it through
 * `Base64StringToString`, so a malformed text fails there before the cipher sees it. The
 * `StringEx` forms of the digest and the cipher only pass on to `EncryptionHelper`.
 */
#include "framework/core/text/encoded_text.h"

#include "engine/base/text.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"

namespace Torvex {

std::string EncryptionHelper::Xor(std::string_view str, std::string_view key) {
    // An empty key leaves the text as it is; the loop below would otherwise take a remainder by
    // zero.
    if (key.empty()) return std::string(str);

    const std::u16string keyUnits = ToUtf16(key);
    std::u16string units = ToUtf16(str);
    for (std::size_t i = 0; i < units.size(); ++i) {
        // A short key repeats. The key " " (0x20) turns "Ab" into "aB": 0x41 becomes 0x61 and 0x62
        // becomes 0x42.
        units[i] ^= keyUnits[i % keyUnits.size()];
    }
    return FromUtf16(units);
}

std::string EncryptionHelper::AesEncrypt(std::string_view str, std::string_view key) {
    return str.empty() ? std::string() : Base64Encode(Crypto::AesEncrypt(str, key));
}

std::string EncryptionHelper::AesDecrypt(std::string_view str, std::string_view key) {
    return str.empty() ? std::string() : Crypto::AesDecrypt(StringEx::Base64StringToString(str), key);
}

std::string EncryptionHelper::MD5Encrypt(std::string_view text) {
    // A digest has 16 bytes, two digits each. Despite the name, nothing can turn it back into the
    // text.
    return HexEncode(Crypto::Md5(text));
}

std::string StringEx::ToMd5(std::string_view input) {
    return EncryptionHelper::MD5Encrypt(input);
}

std::string StringEx::Encrypt(std::string_view self, std::string_view key) {
    return EncryptionHelper::AesEncrypt(self, key);
}

std::string StringEx::Decrypt(std::string_view self, std::string_view key) {
    return EncryptionHelper::AesDecrypt(self, key);
}

std::string StringEx::ToBase64String(std::string_view self) {
    return Base64Encode(self);
}

std::string StringEx::Base64StringToString(std::string_view base64Str) {
    std::optional<std::string> bytes = Base64Decode(base64Str);
    // The result is raw bytes, not necessarily readable text; `AesDecrypt` depends on that.
    if (!bytes) throw IoError("The text is not Base64");
    return std::move(*bytes);
}

DateTime StringEx::Base64StringToDateTime(std::string_view base64Str, std::string_view format) {
    const std::optional<DateTime> date = DateTime::ParseExact(Base64StringToString(base64Str), format);
    if (!date) throw IoError("The text holds no date of the form " + std::string(format));
    return *date;
}

bool StringEx::IsBase64String(std::string_view str) {
    // Decodes the whole text and drops the result, so it is true exactly when
    // `Base64StringToString` would not throw.
    return Base64Decode(str).has_value();
}

}  // namespace Torvex
