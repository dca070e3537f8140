#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

/// Digests and ciphers. Results are raw bytes (see `HexEncode` and `Base64Encode`); failures throw IoError.
namespace Engine::Crypto {

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

/// The SHA-256 digest of bytes that come a piece at a time.
class Sha256Digest {
public:
    Sha256Digest();
    Sha256Digest(const Sha256Digest&) = delete;
    Sha256Digest& operator=(const Sha256Digest&) = delete;
    ~Sha256Digest();

    void Add(std::string_view bytes);
    /// The digest of all that was added. Nothing may be added after it.
    std::string Finish();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

/// AES in ECB mode with PKCS#7 padding. The key has 16, 24 or 32 bytes.
std::string AesEncrypt(std::string_view bytes, std::string_view key);
std::string AesDecrypt(std::string_view bytes, std::string_view key);

/// Ed25519 keys are the 32 raw bytes, signatures the 64 raw bytes.
struct Ed25519Keys {
    std::string privateKey;
    std::string publicKey;
};
Ed25519Keys Ed25519Generate();
std::string Ed25519Sign(std::string_view privateKey, std::string_view bytes);
/// False for a wrong signature and for a key or signature of the wrong size; it does not throw.
bool Ed25519Verify(std::string_view publicKey, std::string_view bytes, std::string_view signature);

/// Unpredictable, for tokens and keys.
std::string RandomBytes(std::size_t count);
/// Compares in a time that does not tell where two secrets differ.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace Engine::Crypto
