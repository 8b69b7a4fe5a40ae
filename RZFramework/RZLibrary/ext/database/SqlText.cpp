/*
 * Builds a statement's text together with the values bound to it. In literal mode a value is
 * formatted into the text; otherwise a question mark is written and the value is queued, so the
 * queue order must match the order of the marks. Names and type names cannot be bound and are
 * checked against a narrow character set instead, with a failed check rejecting the statement.
 */
#include "RZFramework/RZLibrary/ext/database/SqlText.h"

#include <cstdio>

namespace rz::sql {
namespace {

// ASCII only, whatever the process's locale.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isIdentifierChar(char c) { return isIdentifierStart(c) || isDigit(c); }

// A word of letters, digits and underscores, optionally followed by a
// parenthesised list of numbers, such as VARCHAR(20) or DECIMAL(10,2).
bool isTypeWord(std::string_view word) {
    size_t i = 0;
    while (i < word.size() && isIdentifierChar(word[i])) ++i;
    if (i == 0) return false;
    if (i == word.size()) return true;
    if (word[i] != '(' || word.back() != ')') return false;
    bool digitSeen = false;
    // Stops before the closing parenthesis. In DECIMAL(10,2) the comma is accepted because digits
    // came before it, and it clears the flag so that another number must follow.
    for (++i; i + 1 < word.size(); ++i) {
        if (isDigit(word[i])) {
            digitSeen = true;
        } else if (word[i] == ',' && digitSeen) {
            digitSeen = false;
        } else {
            return false;
        }
    }
    // False for an empty list or one ending in a comma, such as VARCHAR() or DECIMAL(10,).
    return digitSeen;
}

}  // namespace

std::string formatInteger(int32_t value) {
    // The longest result, -2147483648, takes 12 bytes with its terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

std::string formatReal(double value) {
    // Room for the 309 digits of the largest double and six decimals.
    char buffer[328];
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    return buffer;
}

bool isPlainIdentifier(std::string_view name) {
    if (name.empty() || !isIdentifierStart(name.front())) return false;
    for (char c : name) {
        if (!isIdentifierChar(c)) return false;
    }
    return true;
}

bool isPlainTypeName(std::string_view typeName) {
    if (typeName.empty()) return false;
    for (size_t start = 0;;) {
        const size_t blank = typeName.find(' ', start);
        // For the last word blank is npos, and substr cuts the oversized length at the end. Two
        // blanks in a row give an empty word, which is refused.
        if (!isTypeWord(typeName.substr(start, blank - start))) return false;
        if (blank == std::string_view::npos) return true;
        start = blank + 1;
    }
}

void appendEscapedSingleQuotes(std::string_view text, std::string& out) {
    // For it's, the first pass appends it and two quotes, then drops everything up to and
    // including the quote; the remaining s is appended after the loop.
    for (size_t quote; (quote = text.find('\'')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        out.append(text.substr(0, quote));
        out += "''";
    }
    out.append(text);
}

SqlText SqlText::raw(std::string text) {
    SqlText sql(Values::Literal);
    sql.m_text = std::move(text);
    return sql;
}

SqlText& SqlText::operator<<(std::string_view piece) {
    m_text.append(piece);
    return *this;
}

SqlText& SqlText::name(std::string_view identifier) {
    if (!isPlainIdentifier(identifier)) reject();
    m_text.append(identifier);
    return *this;
}

SqlText& SqlText::typeName(std::string_view typeName) {
    if (!isPlainTypeName(typeName)) reject();
    m_text.append(typeName);
    return *this;
}

void SqlText::bind(Binding binding, std::string_view literal) {
    if (m_mode == Values::Literal) {
        m_text.append(literal);
    } else {
        m_text += '?';
        m_bindings.push_back(std::move(binding));
    }
}

SqlText& SqlText::null() {
    bind({}, "NULL");
    return *this;
}

SqlText& SqlText::integer(int32_t value) {
    bind({Binding::Kind::Integer, value, 0.0, {}}, m_mode == Values::Literal ? formatInteger(value) : "");
    return *this;
}

// The literal has six decimals; a bound value keeps every bit of the double.
SqlText& SqlText::real(double value) {
    bind({Binding::Kind::Real, 0, value, {}}, m_mode == Values::Literal ? formatReal(value) : "");
    return *this;
}

// The bound form copies the text, so the caller's cell need not outlive this call. The literal
// form must escape quotes, or one inside the text would end the string early.
SqlText& SqlText::quotedText(std::string_view text) {
    if (m_mode == Values::Literal) {
        m_text += '\'';
        appendEscapedSingleQuotes(text, m_text);
        m_text += '\'';
    } else {
        bind({Binding::Kind::Text, 0, 0.0, std::string(text)}, {});
    }
    return *this;
}

// A literal blob is written as its text up to the first NUL; bound, it keeps
// all its bytes and is stored as a blob.
SqlText& SqlText::blob(std::string_view bytes) {
    if (m_mode == Values::Literal) return quotedText(bytes.substr(0, bytes.find('\0')));
    bind({Binding::Kind::Blob, 0, 0.0, std::string(bytes)}, {});
    return *this;
}

SqlText& SqlText::value(const CellValue* cell, db_datatype type) {
    if (!cell) {
        reject();
        return null();
    }
    // Either the type or the cell's own flag is enough to write NULL, so the value fields are not
    // read for a null cell.
    if (type == DB_NULL || cell->isNull) return null();
    switch (type) {
        case DB_INTEGER: return integer(cell->intValue);
        case DB_FLOAT: return real(cell->doubleValue);
        case DB_TEXT: return cell->textValue ? quotedText(cell->textValue) : null();
        default: return cell->blobValue ? blob(cell->blobBytes()) : null();
    }
}

// Any type besides integer and float is compared through textValue. A missing text becomes NULL,
// which equals nothing, so no row matches.
SqlText& SqlText::condition(const CellValue& cell, db_datatype type) {
    switch (type) {
        case DB_INTEGER: return integer(cell.intValue);
        case DB_FLOAT: return real(cell.doubleValue);
        default: return cell.textValue ? quotedText(cell.textValue) : null();
    }
}

SqlText& SqlText::carriedValue(const CellValue& cell) {
    // INT_MIN and DBL_MIN mark an unset number. The integer is tested first, so a cell with both 7
    // and a text writes 7.
    if (cell.intValue != INT_MIN) return integer(cell.intValue);
    if (cell.doubleValue != DBL_MIN) return real(cell.doubleValue);
    if (cell.textValue) return quotedText(cell.textValue);
    if (cell.blobValue) return blob(cell.blobBytes());
    // Nothing to write: the statement is left without a value and fails.
    return *this;
}

}  // namespace rz::sql
