#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Digests and ciphers. Results are raw bytes (see `HexEncode` and `Base64Encode`); failures throw IoError.
namespace Engine::Crypto {

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

/// AES in ECB mode with PKCS#7 padding. The key has 16, 24 or 32 bytes.
std::string AesEncrypt(std::string_view bytes, std::string_view key);
std::string AesDecrypt(std::string_view bytes, std::string_view key);

/// Unpredictable, for tokens and keys.
std::string RandomBytes(std::size_t count);
/// Compares in a time that does not tell where two secrets differ.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace Engine::Crypto
