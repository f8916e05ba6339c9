/*
 * Tests EncryptPassword and DecryptPassword together: hex output in whole blocks, round trips,
 * case-insensitive decoding, determinism, and the exact errors for damaged text and for a trailing
 * NUL.
 */
#include "db/PasswordCipher.h"
#include "platform/Error.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::MessageOf;

TEST(PasswordCipher, EnciphersWholeBlocksAsLowerCaseHexDigits) {
    const struct {
        std::string password;
        std::size_t digits;
    } cases[] = {{"", 0}, {"a", 16}, {"12345678", 16}, {"123456789", 32}, {"sixteen-chars-pw", 32}};
    for (const auto& c : cases) {
        const std::string hex = EncryptPassword(c.password);
        EXPECT_EQ(hex.size(), c.digits) << c.password;
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
    }
}

TEST(PasswordCipher, PasswordsRoundTrip) {
    // Covers quotes, spaces, multi-byte UTF-8 text and 17 characters, one past two full blocks.
    for (const std::string password : {"", "x", "12345678", "p@ss word;\"quoted\"", "pässwörd ÿ", "0123456789abcdefg"}) {
        EXPECT_EQ(DecryptPassword(EncryptPassword(password)), password) << password;
    }
}

TEST(PasswordCipher, DigitsOfEitherCaseDecipher) {
    const std::string hex = EncryptPassword("secret");
    std::string upper = hex;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(DecryptPassword(upper), "secret");
}

TEST(PasswordCipher, SamePasswordSameTextAndDifferentPasswordsDiffer) {
    EXPECT_EQ(EncryptPassword("secret"), EncryptPassword("secret"));
    EXPECT_NE(EncryptPassword("secret"), EncryptPassword("secreT"));
    EXPECT_NE(EncryptPassword("secret"), "736563726574");  // not the plain bytes
}

TEST(PasswordCipher, DamagedTextsAreRefused) {
    const std::string good = EncryptPassword("secret");
    // A non-hex last digit, 14 digits, "zz" and 17 digits all get the same message.
    for (const std::string& bad : {good.substr(0, 15) + "g", good.substr(0, 14), std::string("zz"), good + "0"}) {
        EXPECT_EQ(MessageOf([&] { DecryptPassword(bad); }), "Error: not a Hex String") << bad;
    }
}

TEST(PasswordCipher, PasswordEndingInNulCharacterIsRefused) {
    // The length 4 keeps the NUL as the last byte; the one-argument constructor would stop before
    // it.
    EXPECT_EQ(MessageOf([] { EncryptPassword(std::string("abc\0", 4)); }), "Error: the last char is NULL char.");
}

}  // namespace
}  // namespace tabvane
