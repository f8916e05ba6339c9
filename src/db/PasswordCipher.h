#pragma once

#include <string>
#include <string_view>

// The cipher of saved passwords (recent-logon lists, logon sections of
// session files). It hides a password from a casual look at the file; it
// is not a protection against someone who has this program: the key is the
// same in every installation. Passwords stored by one build are read by the
// same build.
//
// A password is taken byte by byte (UTF-8 text round-trips unchanged),
// padded with bytes of code 0 to a multiple of 8, enciphered with DES in
// ECB mode and written as two lower-case hexadecimal digits per byte: an
// eight-character ASCII password gives 16 digits, a nine-character one 32.
namespace tabvane {

// The enciphered password as hexadecimal digits; empty for an empty text.
// Raises Error "Error: the last char is NULL char." when the text ends with
// a byte of code 0 (the padding could not be told from it).
std::string EncryptPassword(std::string_view password);

// The password back from its hexadecimal form (digits of either case);
// trailing bytes of code 0 are removed. Raises Error "Error: not a Hex
// String" when a character is not a hexadecimal digit or the digits do not
// make whole 8-byte blocks (a damaged value).
std::string DecryptPassword(std::string_view hexText);

}  // namespace tabvane
