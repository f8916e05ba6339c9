#pragma once

#include <cstdint>

namespace tabvane {

// The limits of one database's column types, as the type maps, the table
// definition mapping and the table creators fit a new table to them. A
// database registers its figures with its type rows (DatabaseTypeRows); a
// figure of 0 means "no limit known here", and nothing is fitted to it.
struct TypeLimits {
    // Fixed-length character strings (and fixed-length binary strings):
    // longest length in bytes. Longer ones become varying strings.
    int fixedTextLength = 0;
    // Fixed-length double-byte strings: longest length in characters.
    int fixedWideTextLength = 0;
    // Varying strings (and varying binary strings) longer than this become
    // large objects: the length a table takes in its rows.
    int inRowTextLength = 0;
    // Varying double-byte strings: longest length in characters; longer
    // ones become large objects.
    int varyingWideTextLength = 0;
    // Decimals with more digits become floating-point numbers.
    int decimalPrecision = 0;
    // Timestamps keep at most this many digits of a second.
    int timestampPrecision = 0;
    // The length, in bytes, written for a large object whose source gives
    // none (the database's own default is shorter): the longest the
    // database logs. Double-byte large objects take half as many characters.
    std::int64_t largeObjectLength = 0;
    // The longest index key, in bytes: an index on a longer varying string
    // is not created.
    int indexKeyLength = 0;
    // The longest name of a table, column, index or constraint, in bytes.
    int identifierLength = 0;
};

}  // namespace tabvane
