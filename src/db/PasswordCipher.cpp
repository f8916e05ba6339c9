/*
 * Enciphers and deciphers saved passwords with DES under one key derived from a fixed text. The
 * key schedule is built once, on first use, and both directions share it. EncryptPassword pads the
 * password with zero bytes and writes the result as hexadecimal digits. DecryptPassword reverses
 * these steps and strips the padding.
 */
#include "db/PasswordCipher.h"

#include "log/StringHelpers.h"
#include "platform/Error.h"

#include <nettle/des.h>
#include <nettle/md5.h>

#include <array>

namespace tabvane {
namespace {

// The fixed key text of every installation. Its MD5 digest, written as
// upper-case hexadecimal digits, gives the DES key: the first eight digits
// as eight ASCII bytes.
constexpr std::string_view kKeyText = "Tv7qZ";
constexpr std::size_t kBlockSize = DES_BLOCK_SIZE;

des_ctx MakeKey() {
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, kKeyText.size(), reinterpret_cast<const std::uint8_t*>(kKeyText.data()));
    std::array<std::uint8_t, MD5_DIGEST_SIZE> digest{};
    md5_digest(&md5, digest.size(), digest.data());

    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<std::uint8_t, DES_KEY_SIZE> key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        // Each digest byte yields two key bytes, high nibble first, so the eight key bytes come
        // from the first four digest bytes.
        const std::uint8_t byte = digest[i / 2];
        key[i] = static_cast<std::uint8_t>(kDigits[i % 2 == 0 ? byte >> 4 : byte & 0x0F]);
    }
    des_ctx context;
    // Hexadecimal digits never form one of DES's weak keys; parity bits are
    // ignored by the cipher.
    des_set_key(&context, key.data());
    return context;
}

const des_ctx& Key() {
    // A function-local static is initialised once, on the first call, even when several threads
    // call at the same time.
    static const des_ctx key = MakeKey();
    return key;
}

}  // namespace

std::string EncryptPassword(std::string_view password) {
    // Decryption strips trailing zero bytes as padding, so a password ending in one could not come
    // back unchanged.
    if (!password.empty() && password.back() == '\0') throw Error("Error: the last char is NULL char.");
    std::string plain(password);
    // Rounds up to whole 8-byte blocks: 9 bytes become 16, 8 stay 8, and 0 stays 0, so an empty
    // password gives an empty hex string.
    plain.resize((plain.size() + kBlockSize - 1) / kBlockSize * kBlockSize, '\0');
    std::string cipher(plain.size(), '\0');
    des_encrypt(&Key(), plain.size(), reinterpret_cast<std::uint8_t*>(cipher.data()),
                reinterpret_cast<const std::uint8_t*>(plain.data()));

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(cipher.size() * 2);
    for (const char c : cipher) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::string DecryptPassword(std::string_view hexText) {
    // Each block is 16 hex digits, so any other length cannot form whole blocks; bad digits
    // reported by HexToBytes get the same message.
    if (hexText.size() % (2 * kBlockSize) != 0) throw Error("Error: not a Hex String");
    std::string cipher;
    try {
        cipher = HexToBytes(hexText);
    } catch (const Error&) {
        throw Error("Error: not a Hex String");
    }
    std::string plain(cipher.size(), '\0');
    des_decrypt(&Key(), cipher.size(), reinterpret_cast<std::uint8_t*>(plain.data()),
                reinterpret_cast<const std::uint8_t*>(cipher.data()));
    while (!plain.empty() && plain.back() == '\0') plain.pop_back();
    return plain;
}

}  // namespace tabvane
