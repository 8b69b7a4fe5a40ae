/*
 * Manages the buffers behind a cell's text and blob. The setters and the copy constructor put the
 * value in fresh heap copies and set ownsBuffers, the flag that decides whether releaseBuffers
 * frees the pointers or merely drops them. Moves and assignments go through swap, so buffers and
 * flag change hands together.
 */
#include "RZFramework/RZLibrary/ext/database/CellValue.h"

#include <cstring>
#include <utility>

namespace rz {
namespace {

// A heap copy of the bytes followed by a NUL, so that a blob can also be
// read as NUL-terminated text without running past its end.
template <class Byte>
Byte* copyBytes(std::string_view bytes) {
    // Empty input still gets a one-byte buffer, so an empty text or blob differs from a null
    // pointer, which means no value.
    Byte* buffer = new Byte[bytes.size() + 1];
    std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = 0;
    return buffer;
}

}  // namespace

CellValue::~CellValue() { releaseBuffers(); }

CellValue::CellValue(const CellValue& other)
    : intValue(other.intValue), doubleValue(other.doubleValue), isNull(other.isNull) {
    if (other.textValue) textValue = copyBytes<char>(other.textValue);
    if (other.blobValue) {
        // blobBytes() settles the length, so a blob that ran to its first NUL gets an explicit
        // length in the copy.
        blobValue = copyBytes<unsigned char>(other.blobBytes());
        blobLength = other.blobBytes().size();
    }
    // True even when the source only borrowed its buffers, since these are new copies.
    ownsBuffers = textValue || blobValue;
}

CellValue& CellValue::operator=(const CellValue& other) {
    // Copying first keeps this cell intact if an allocation throws and makes self-assignment
    // harmless; the old buffers go with the temporary.
    CellValue copy(other);
    swap(copy);
    return *this;
}

// The source is left with the default values and owns nothing.
CellValue::CellValue(CellValue&& other) noexcept { swap(other); }

CellValue& CellValue::operator=(CellValue&& other) noexcept {
    CellValue taken(std::move(other));
    swap(taken);
    return *this;
}

void CellValue::swap(CellValue& other) noexcept {
    std::swap(intValue, other.intValue);
    std::swap(doubleValue, other.doubleValue);
    std::swap(textValue, other.textValue);
    std::swap(blobValue, other.blobValue);
    std::swap(isNull, other.isNull);
    std::swap(ownsBuffers, other.ownsBuffers);
    std::swap(blobLength, other.blobLength);
}

CellValue CellValue::ofInt(int32_t value) {
    CellValue cell;
    cell.intValue = value;
    return cell;
}

CellValue CellValue::ofDouble(double value) {
    CellValue cell;
    cell.doubleValue = value;
    return cell;
}

CellValue CellValue::ofText(std::string_view text) {
    CellValue cell;
    cell.setOwnedText(text);
    return cell;
}

CellValue CellValue::ofBlob(std::string_view bytes) {
    CellValue cell;
    cell.setOwnedBlob(bytes);
    return cell;
}

CellValue CellValue::ofNull() {
    CellValue cell;
    cell.isNull = true;
    return cell;
}

std::string_view CellValue::blobBytes() const {
    if (!blobValue) return {};
    const char* bytes = reinterpret_cast<const char*>(blobValue);
    return blobLength == kBlobUntilNul ? std::string_view(bytes) : std::string_view(bytes, blobLength);
}

void CellValue::setOwnedText(std::string_view text) {
    // Frees the old buffers before copying, so text must not point into this cell's own buffer.
    releaseBuffers();
    // Without a NUL, find gives npos and the whole text is kept; the four bytes a, b, NUL, c are
    // cut to "ab".
    textValue = copyBytes<char>(text.substr(0, text.find('\0')));
    ownsBuffers = true;
}

void CellValue::setOwnedBlob(std::string_view bytes) {
    releaseBuffers();
    blobValue = copyBytes<unsigned char>(bytes);
    blobLength = bytes.size();
    ownsBuffers = true;
}

void CellValue::releaseBuffers() {
    if (ownsBuffers) {
        delete[] textValue;
        delete[] blobValue;
    }
    textValue = nullptr;
    blobValue = nullptr;
    blobLength = kBlobUntilNul;
    ownsBuffers = false;
}

void releaseCellsFrom(CellVector& cells, size_t from) {
    for (size_t i = from; i < cells.size(); ++i) {
        delete cells[i];
        cells[i] = nullptr;
    }
    // The test stops resize from growing the vector with null cells when from lies past its end.
    if (from < cells.size()) cells.resize(from);
}

}  // namespace rz
