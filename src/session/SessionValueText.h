#pragma once

#include <string>
#include <vector>

namespace tabvane {

class IniSection;

// The forms in which session values carry texts that an initialization
// file cannot hold as they are: lists, line breaks and flags.

// Every line break of a text (CR LF, a lone CR, a lone LF) as "{<br>}";
// a value of a session file is one line.
std::string EncodeLineBreaks(const std::string& text);
// Every "{<br>}" as CR LF.
std::string DecodeLineBreaks(const std::string& text);

// Names joined by ","; a name holding a blank, a control character, ","
// or a double quote stands in double quotes with its double quotes
// doubled; a list of one empty name is written as two double quotes.
std::string DelimitedText(const std::vector<std::string>& names);
// The names of a delimited text. Quoted names keep everything between
// their quotes; with blanksSeparate, unquoted blanks also end a name,
// otherwise only "," does and unquoted names are trimmed. "" gives none.
std::vector<std::string> ParseDelimitedText(const std::string& text, bool blanksSeparate);
// The text of a list key as its writer meant it. A reader drops one pair
// of quotation marks enclosing a value; older writers stored lists whose
// first and last entries were both quoted without protecting that pair,
// so the file's own text is taken whenever the pair is not the one this
// program's writer adds.
std::string ReadListText(const IniSection& section, const std::string& key);

// A Boolean part of a map string: true for any non-zero number and for
// "True", false for "0" and "False" (words in any letter case); Error
// "'<text>' is not a valid boolean value" otherwise.
bool ParseMapFlag(const std::string& text);
// Older files separate the parts of map entries by "#": a value holding
// no ";" at all has every "#" replaced by ";".
std::string WithPartSeparators(const std::string& value);
// Error when a text holds one of the separator characters of the value it
// is written into: the value could not be read back as written.
void RequireNoSeparator(const std::string& text, const std::string& separators, const std::string& what);

}  // namespace tabvane
