#pragma once

#include "log/CommandLineArgs.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace tabvane {

// The values of a logon option as tables of rows, one row per value: the
// member it fills and the names and defaults it has in each form. Each form
// has one loop that writes the rows and one that reads them back, so what is
// written and what is read cannot drift apart. Rows are listed in the order
// they are written: session files and logon strings are compared as texts.

// A text kept under the same name in a recent-list entry (registry) and in
// a session-file section.
template <class Owner>
struct StoredText {
    std::string Owner::*member;
    const char* name;
    // Read from a session-file section that lacks the key (a registry entry
    // that lacks the value reads empty).
    const char* sessionDefault = "";
    // Read from a registry entry whose value `name` is empty (the name older
    // entries used), when not null.
    const char* registryFallback = nullptr;
};

// A whole number kept under the same name in both, with one default.
template <class Owner>
struct StoredNumber {
    int Owner::*member;
    const char* name;
    int defaultValue;
};

template <class Owner>
using StoredField = std::variant<StoredText<Owner>, StoredNumber<Owner>>;

// A command-line logon parameter: the option's prefix + name, or the plain
// name when the prefixed one gives no value.
template <class Owner>
struct LogonParameter {
    std::string Owner::*member;
    const char* name;  // without the prefix
    bool plainNameToo = true;
    bool lowerCase = false;
    const char* whenEmpty = "";  // taken when no value is given
};

// How each kind of row is written to and read from each form.
namespace logon_fields_detail {

template <class Owner>
void Save(const Owner& owner, const StoredText<Owner>& text, RegistryValues& values) {
    values.WriteString(text.name, owner.*text.member);
}

template <class Owner>
void Save(const Owner& owner, const StoredNumber<Owner>& number, RegistryValues& values) {
    values.WriteInteger(number.name, owner.*number.member);
}

template <class Owner>
void Load(Owner& owner, const StoredText<Owner>& text, const RegistryValues& values) {
    std::string value = values.ReadString(text.name).value_or("");
    if (value.empty() && text.registryFallback) value = values.ReadString(text.registryFallback).value_or("");
    owner.*text.member = std::move(value);
}

template <class Owner>
void Load(Owner& owner, const StoredNumber<Owner>& number, const RegistryValues& values) {
    owner.*number.member = static_cast<int>(values.ReadInteger(number.name).value_or(number.defaultValue));
}

template <class Owner>
void Save(const Owner& owner, const StoredText<Owner>& text, IniSection& section) {
    section.WriteString(text.name, owner.*text.member);
}

template <class Owner>
void Save(const Owner& owner, const StoredNumber<Owner>& number, IniSection& section) {
    section.WriteInteger(number.name, owner.*number.member);
}

template <class Owner>
void Load(Owner& owner, const StoredText<Owner>& text, const IniSection& section) {
    owner.*text.member = section.ReadString(text.name, text.sessionDefault);
}

template <class Owner>
void Load(Owner& owner, const StoredNumber<Owner>& number, const IniSection& section) {
    owner.*number.member = static_cast<int>(section.ReadInteger(number.name, number.defaultValue));
}

}  // namespace logon_fields_detail

// Writes the rows to, or reads them from, a registry entry's RegistryValues
// or a session file's IniSection.
template <class Owner, class Values>
void SaveFields(const Owner& owner, std::span<const std::type_identity_t<StoredField<Owner>>> fields,
                Values& values) {
    for (const StoredField<Owner>& field : fields) {
        std::visit([&](const auto& row) { logon_fields_detail::Save(owner, row, values); }, field);
    }
}

template <class Owner, class Values>
void LoadFields(Owner& owner, std::span<const std::type_identity_t<StoredField<Owner>>> fields,
                const Values& values) {
    for (const StoredField<Owner>& field : fields) {
        std::visit([&](const auto& row) { logon_fields_detail::Load(owner, row, values); }, field);
    }
}

// Reads every parameter; one the arguments do not give is set to its
// whenEmpty text.
template <class Owner>
void LoadParameters(Owner& owner, std::string_view prefix,
                    std::span<const std::type_identity_t<LogonParameter<Owner>>> parameters,
                    const std::vector<std::string>& params) {
    for (const LogonParameter<Owner>& parameter : parameters) {
        std::string value = ArgumentValue(params, std::string(prefix) + parameter.name);
        if (value.empty() && parameter.plainNameToo) value = ArgumentValue(params, parameter.name);
        if (parameter.lowerCase) value = LowerCase(value);
        owner.*parameter.member = value.empty() ? parameter.whenEmpty : std::move(value);
    }
}

// The parameters as one text: " " + prefix + name + "=\"" + value + "\"" each,
// nothing escaped.
template <class Owner>
std::string LogonString(const Owner& owner, std::string_view prefix,
                        std::span<const std::type_identity_t<LogonParameter<Owner>>> parameters) {
    std::string text;
    for (const LogonParameter<Owner>& parameter : parameters) {
        text += " " + std::string(prefix) + parameter.name + "=\"" + owner.*parameter.member + "\"";
    }
    return text;
}

}  // namespace tabvane
