/*
 * Appends zero-padded decimal fields to a string for date and time text, without calling snprintf
 * in the common case. PutPadded writes digits from the right and falls back to snprintf only for
 * negative numbers or numbers wider than the width. PutThreeFields writes a whole date or time
 * after a single resize when every field fits its width. AppendThreeFields otherwise falls back to
 * three AppendPadded calls.
 */
#include "platform/DateTimeDigits.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace tabvane {
namespace {

// "%0*d" with a width of at most 9 prints at most 11 characters for a 32-bit int, which leaves
// room for the terminating zero.
constexpr std::size_t kPaddedSize = 16;  // the widest int and its sign

// Writes number into text as "%0*d" would; returns the length.
std::size_t PutPadded(char (&text)[kPaddedSize], int number, int width) {
    // The width is clamped to 1..9, so a larger width asked for gives 9 digits.
    width = std::clamp(width, 1, 9);
    int rest = number;
    for (int i = width - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    // rest is zero only when the number fitted the width: 7 with width 3 gives "007". For 1234
    // with width 3, rest is 1 and snprintf writes "1234". Negative numbers leave non-digit
    // characters here and always take the snprintf path, so -5 with width 2 gives "-5".
    if (number >= 0 && rest == 0) return static_cast<std::size_t>(width);
    // snprintf returns the length without the terminating zero, and that length is what gets
    // appended.
    return static_cast<std::size_t>(std::snprintf(text, kPaddedSize, "%0*d", width, number));
}

constexpr int PowerOfTen(int exponent) { return exponent == 0 ? 1 : 10 * PowerOfTen(exponent - 1); }

// Writes "<first><separator><second><separator><third>", the first field
// firstWidth digits and the others two, in one step when each fits its
// width (the common case); false, and nothing written, otherwise. The
// separator is one character or none.
bool PutThreeFields(std::string& out, int first, int firstWidth, int second, int third, std::string_view separator) {
    // Every field must fit its digits, so 12345 with a first width of 4, or a negative minute,
    // takes the slower path.
    const bool fit = first >= 0 && first < PowerOfTen(firstWidth) && second >= 0 && second <= 99 && third >= 0 &&
                     third <= 99;
    if (!fit) return false;
    const std::size_t at = out.size();
    // The size is the first width, plus four digits for the other two fields, plus two separators.
    // Hour 9, minute 5, second 30 with ":" take 2 + 4 + 2 = 8 characters: "09:05:30".
    out.resize(at + static_cast<std::size_t>(firstWidth) + 4 + 2 * separator.size());
    char* p = out.data() + at;
    // The first field is written from its last digit backwards, which uses up the copy held in
    // first.
    for (int i = firstWidth - 1; i >= 0; --i, first /= 10) p[i] = static_cast<char>('0' + first % 10);
    p += firstWidth;
    p = std::copy(separator.begin(), separator.end(), p);
    *p++ = static_cast<char>('0' + second / 10);
    *p++ = static_cast<char>('0' + second % 10);
    p = std::copy(separator.begin(), separator.end(), p);
    *p++ = static_cast<char>('0' + third / 10);
    *p = static_cast<char>('0' + third % 10);
    return true;
}

void AppendThreeFields(std::string& out, int first, int firstWidth, int second, int third,
                       std::string_view separator) {
    if (PutThreeFields(out, first, firstWidth, second, third, separator)) return;
    AppendPadded(out, first, firstWidth);
    out += separator;
    AppendPadded(out, second, 2);
    out += separator;
    AppendPadded(out, third, 2);
}

}  // namespace

void AppendPadded(std::string& out, int number, int width) {
    char text[kPaddedSize];
    out.append(text, PutPadded(text, number, width));
}

void AppendDate(std::string& out, int year, int month, int day) { AppendThreeFields(out, year, 4, month, day, "-"); }

void AppendTime(std::string& out, int hour, int minute, int second) {
    AppendThreeFields(out, hour, 2, minute, second, ":");
}

void AppendCompactDate(std::string& out, int year, int month, int day) {
    AppendThreeFields(out, year, 4, month, day, "");
}

void AppendCompactTime(std::string& out, int hour, int minute, int second) {
    AppendThreeFields(out, hour, 2, minute, second, "");
}

// Pads to nine digits and keeps the leading ones: 5000000 nanoseconds with 3 digits gives
// "005000000", of which "005" is appended. A digit count of 0 appends nothing.
void AppendFractionDigits(std::string& out, int nanosecond, int digits) {
    char text[kPaddedSize];
    const std::size_t length = PutPadded(text, nanosecond, 9);
    out.append(text, std::min(length, static_cast<std::size_t>(std::clamp(digits, 0, 9))));
}

}  // namespace tabvane
