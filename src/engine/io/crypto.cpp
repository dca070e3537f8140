/*
 * Wraps OpenSSL's digests, AES and Ed25519 in functions that take and return plain byte strings.
 * Input and Output convert the pointers, and Require turns a failed call into an IoError. The
 * one-shot digests share Digest and both AES directions share Aes, while Sha256Digest keeps a
 * context between calls. OpenSSL objects are held in unique pointers, so a throw half-way still
 * frees them.
 */
#include "engine/io/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

#include "engine/io/files.h"

namespace Engine::Crypto {
namespace {

// The values are those that EVP_CipherInit_ex expects for its direction argument.
enum Direction { kDecrypt = 0, kEncrypt = 1 };

// An empty view may hold a null pointer, which some OpenSSL calls read as an argument left out.
// This hands over a pointer that is never null.
const unsigned char* Input(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

// The string must already have its full size, as OpenSSL writes straight into its buffer and
// cannot make it grow.
unsigned char* Output(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

void Require(bool succeeded, const char* problem) {
    if (!succeeded) throw IoError(problem);
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(algorithm), '\0');
    Require(EVP_Digest(Input(bytes), bytes.size(), Output(digest), nullptr, algorithm, nullptr), "the digest failed");
    return digest;
}

// The key's length alone picks the variant: 16 bytes give AES-128, 24 give AES-192 and 32 give
// AES-256.
const EVP_CIPHER* AesForKey(std::string_view key) {
    for (const EVP_CIPHER* cipher : {EVP_aes_128_ecb(), EVP_aes_192_ecb(), EVP_aes_256_ecb()}) {
        if (EVP_CIPHER_get_key_length(cipher) == std::ssize(key)) return cipher;
    }
    throw IoError("an AES key has 16, 24 or 32 bytes");
}

std::string Aes(Direction direction, std::string_view bytes, std::string_view key) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding makes the output longer than the input: 16 bytes encrypt to 32, because PKCS#7 adds
    // a whole block when the last one is full. The extra room covers that, and `resize` cuts off
    // what was not used.
    std::string result(bytes.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int body = 0;
    int tail = 0;
    // The steps depend on their order. The update writes `body` bytes, and the final call appends
    // the last `tail` bytes behind them. When those 32 bytes are decrypted, the update gives 16
    // and holds back the last block; the final call checks its padding and adds 0.
    Require(EVP_CipherInit_ex(context.get(), AesForKey(key), nullptr, Input(key), nullptr, direction) &&
                EVP_CipherUpdate(context.get(), Output(result), &body, Input(bytes), static_cast<int>(bytes.size())) &&
                EVP_CipherFinal_ex(context.get(), Output(result) + body, &tail),
            "the AES key is wrong or the data is damaged");
    result.resize(body + tail);
    return result;
}

using KeyHandle = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using SigningContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

constexpr std::size_t kEd25519KeySize = 32;
constexpr std::size_t kEd25519SignatureSize = 64;

// `get` is the OpenSSL getter for either the private or the public half. `size` goes in as the
// room available and comes back as the bytes written, so a key of another length is refused.
std::string RawKey(EVP_PKEY* key, int (*get)(const EVP_PKEY*, unsigned char*, size_t*)) {
    std::string raw(kEd25519KeySize, '\0');
    std::size_t size = raw.size();
    Require(get(key, Output(raw), &size) == 1 && size == kEd25519KeySize, "an Ed25519 key could not be read");
    return raw;
}

}  // namespace

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string Sha1(std::string_view bytes) {
    return Digest(EVP_sha1(), bytes);
}

std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

// Defined here so that the header needs no OpenSSL types.
struct Sha256Digest::Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

Sha256Digest::Sha256Digest() : context_(std::make_unique<Context>()) {
    // The context is tested first, as allocating it may have failed.
    Require(context_->digest && EVP_DigestInit_ex(context_->digest.get(), EVP_sha256(), nullptr), "the digest failed");
}

// Has to stand where Context is complete, since the unique pointer deletes it here.
Sha256Digest::~Sha256Digest() = default;

void Sha256Digest::Add(std::string_view bytes) {
    Require(EVP_DigestUpdate(context_->digest.get(), Input(bytes), bytes.size()), "the digest failed");
}

std::string Sha256Digest::Finish() {
    std::string digest(EVP_MD_get_size(EVP_sha256()), '\0');
    // This closes the context's computation, which is why a further Add cannot continue it.
    Require(EVP_DigestFinal_ex(context_->digest.get(), Output(digest), nullptr), "the digest failed");
    return digest;
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    std::string code(EVP_MD_get_size(EVP_sha256()), '\0');
    Require(
        HMAC(EVP_sha256(), Input(key), static_cast<int>(key.size()), Input(bytes), bytes.size(), Output(code), nullptr),
        "the digest failed");
    return code;
}

std::string AesEncrypt(std::string_view bytes, std::string_view key) {
    return Aes(kEncrypt, bytes, key);
}

std::string AesDecrypt(std::string_view bytes, std::string_view key) {
    return Aes(kDecrypt, bytes, key);
}

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    Require(RAND_bytes(Output(bytes), static_cast<int>(count)) == 1, "the system gives no random bytes");
    return bytes;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    // The sizes have to match first, because CRYPTO_memcmp reads `a.size()` bytes from both. Only
    // the contents are compared in constant time; a difference in length returns at once.
    return a.size() == b.size() && CRYPTO_memcmp(Input(a), Input(b), a.size()) == 0;
}

Ed25519Keys Ed25519Generate() {
    KeyHandle key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
    Require(key != nullptr, "no Ed25519 key could be made");
    // Both halves come from the same generated key, so they belong together.
    return {RawKey(key.get(), EVP_PKEY_get_raw_private_key), RawKey(key.get(), EVP_PKEY_get_raw_public_key)};
}

std::string Ed25519Sign(std::string_view privateKey, std::string_view bytes) {
    Require(privateKey.size() == kEd25519KeySize, "an Ed25519 private key has 32 bytes");
    KeyHandle key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, Input(privateKey), privateKey.size()),
                  EVP_PKEY_free);
    SigningContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(kEd25519SignatureSize, '\0');
    std::size_t size = signature.size();
    // No digest is named because Ed25519 does its own hashing. For the same reason the message is
    // signed in one call and cannot be fed in pieces.
    Require(key && context && EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                EVP_DigestSign(context.get(), Output(signature), &size, Input(bytes), bytes.size()) == 1,
            "the Ed25519 signature failed");
    return signature;
}

bool Ed25519Verify(std::string_view publicKey, std::string_view bytes, std::string_view signature) {
    // Checked before OpenSSL is called, so that a wrong size is an ordinary false.
    if (publicKey.size() != kEd25519KeySize || signature.size() != kEd25519SignatureSize) return false;
    KeyHandle key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Input(publicKey), publicKey.size()),
                  EVP_PKEY_free);
    SigningContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The comparison with 1 matters: OpenSSL may report an error as a negative number, which would
    // count as true by itself.
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), Input(signature), signature.size(), Input(bytes), bytes.size()) == 1;
}

}  // namespace Engine::Crypto
