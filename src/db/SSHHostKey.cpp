/*
 * Describes an SSH host key for the user: a SHA-256 fingerprint from libssh and a key size in
 * bits. Curve key types have fixed sizes. For RSA and DSA, the public key is exported as base64
 * and decoded with nettle into the wire blob. The modulus or the p field is then taken from the
 * blob, and its significant bits are counted.
 */
#include "db/SSHHostKey.h"

#include "platform/Error.h"

#include <nettle/base64.h>

#include <cstdint>
#include <optional>

namespace tabvane {
namespace {

// The public key blob (RFC 4253: length-prefixed strings and numbers).
std::optional<std::string> KeyBlob(ssh_key key) {
    char* base64 = nullptr;
    if (ssh_pki_export_pubkey_base64(key, &base64) != SSH_OK || !base64) return std::nullopt;
    const std::string text(base64);
    ssh_string_free_char(base64);

    base64_decode_ctx context;
    base64_decode_init(&context);
    // BASE64_DECODE_LENGTH gives an upper bound; the buffer is trimmed to the decoded length
    // afterwards.
    std::string blob(BASE64_DECODE_LENGTH(text.size()), '\0');
    std::size_t length = blob.size();
    if (!base64_decode_update(&context, &length, reinterpret_cast<std::uint8_t*>(blob.data()), text.size(),
                              text.data()) ||
        !base64_decode_final(&context)) {
        return std::nullopt;
    }
    blob.resize(length);
    return blob;
}

// The index-th length-prefixed field of the blob.
std::optional<std::string> BlobField(const std::string& blob, int index) {
    std::size_t offset = 0;
    for (int i = 0;; ++i) {
        // Each field is a 4-byte big-endian length followed by that many bytes; a blob too short
        // for the requested index gives nullopt.
        if (offset + 4 > blob.size()) return std::nullopt;
        std::size_t length = 0;
        for (int b = 0; b < 4; ++b) length = length << 8 | static_cast<unsigned char>(blob[offset + b]);
        offset += 4;
        // Written as length > size - offset so that a huge length cannot overflow the sum.
        if (length > blob.size() - offset) return std::nullopt;
        if (i == index) return blob.substr(offset, length);
        offset += length;
    }
}

// The bits of an unsigned big-endian number (an SSH mpint).
int NumberBits(const std::string& number) {
    std::size_t first = 0;
    while (first < number.size() && number[first] == '\0') ++first;
    // An empty or all-zero number has 0 bits.
    if (first == number.size()) return 0;
    // Example: for bytes 00 01 FF, the leading zero is skipped, the one byte after 01 counts 8,
    // and 01 adds 1, giving 9.
    int bits = static_cast<int>(number.size() - first - 1) * 8;
    for (unsigned byte = static_cast<unsigned char>(number[first]); byte != 0; byte >>= 1) ++bits;
    return bits;
}

int KeyBits(ssh_key key) {
    switch (ssh_key_type(key)) {
        case SSH_KEYTYPE_ED25519:
        case SSH_KEYTYPE_ED25519_CERT01:
        case SSH_KEYTYPE_SK_ED25519:
        case SSH_KEYTYPE_SK_ED25519_CERT01:
        case SSH_KEYTYPE_ECDSA_P256:
        case SSH_KEYTYPE_ECDSA_P256_CERT01:
        case SSH_KEYTYPE_SK_ECDSA:
        case SSH_KEYTYPE_SK_ECDSA_CERT01:
            return 256;
        case SSH_KEYTYPE_ECDSA_P384:
        case SSH_KEYTYPE_ECDSA_P384_CERT01:
            return 384;
        case SSH_KEYTYPE_ECDSA_P521:
        case SSH_KEYTYPE_ECDSA_P521_CERT01:
            // P-521 keys are 521 bits, not a multiple of 8.
            return 521;
        case SSH_KEYTYPE_RSA:
        case SSH_KEYTYPE_DSS: {
            // RSA: name, exponent, modulus; DSA: name, p, ...: the size is
            // that of the modulus or of p.
            const auto blob = KeyBlob(key);
            // Field 0 is the type name; RSA's modulus is field 2, after the exponent, and DSA's p
            // is field 1.
            const auto number = blob ? BlobField(*blob, ssh_key_type(key) == SSH_KEYTYPE_RSA ? 2 : 1) : std::nullopt;
            // A failure to export or parse gives 0, which is shown as an unknown size.
            return number ? NumberBits(*number) : 0;
        }
        default:
            return 0;
    }
}

}  // namespace

HostKeyFacts DescribeHostKey(ssh_key key) {
    unsigned char* hash = nullptr;
    std::size_t length = 0;
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != 0) {
        throw Error("Can not read the host key of the SSH server.");
    }
    // ssh_get_hexa writes the hash bytes as colon-separated hex; a null result leaves the
    // fingerprint empty.
    char* hex = ssh_get_hexa(hash, length);
    // The hash is released right after formatting, before KeyBits runs.
    ssh_clean_pubkey_hash(&hash);
    HostKeyFacts facts;
    if (hex) facts.fingerprint = hex;
    ssh_string_free_char(hex);
    facts.bits = KeyBits(key);
    return facts;
}

std::string HostKeyQuestion(const HostKeyFacts& facts) {
    return "The authenticity of server can not be verified.\r\nFingerprint for the key received from server: " +
           facts.fingerprint + ".\r\n" + "Key length: " + std::to_string(facts.bits) + " bits.\r\n" +
           "Are you sure you want to continue connecting?";
}

}  // namespace tabvane
