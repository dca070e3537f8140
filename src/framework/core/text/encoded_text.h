#pragma once

#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "framework/namespace.h"

// Digests, Base64 and ciphers over texts. Whatever cannot be decoded throws IoError.

namespace Torvex {

namespace EncryptionHelper {

/// Works on 16-bit units. Applied twice with one key, it gives the text back.
std::string Xor(std::string_view str, std::string_view key);
/// AES in ECB mode, written in Base64. The key has 16, 24 or 32 bytes. The empty text stays empty.
std::string AesEncrypt(std::string_view str, std::string_view key);
std::string AesDecrypt(std::string_view str, std::string_view key);
/// 32 lower-case hexadecimal digits.
std::string MD5Encrypt(std::string_view text);

}  // namespace EncryptionHelper

namespace StringEx {

std::string ToMd5(std::string_view input);
std::string Encrypt(std::string_view self, std::string_view key);
std::string Decrypt(std::string_view self, std::string_view key);

std::string ToBase64String(std::string_view self);
std::string Base64StringToString(std::string_view base64Str);
DateTime Base64StringToDateTime(std::string_view base64Str, std::string_view format);
bool IsBase64String(std::string_view str);

}  // namespace StringEx
}  // namespace Torvex
