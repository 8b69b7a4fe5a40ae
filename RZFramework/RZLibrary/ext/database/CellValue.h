#pragma once

#include <cfloat>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RZFramework/RZLibrary/ext/database/DatabaseTypes.h"

namespace rz {

// One value travelling between the database helper and its callers. A cell
// does not know its type; the type comes beside it. A cell carries a value
// in exactly one field and leaves the others at their "no value" markers.
struct CellValue {
    // blobLength when the caller gave no length: the blob ends at its first NUL.
    static constexpr size_t kBlobUntilNul = SIZE_MAX;

    int32_t intValue = INT_MIN;
    double doubleValue = DBL_MIN;
    char* textValue = nullptr;            // NUL-terminated
    unsigned char* blobValue = nullptr;   // blobLength bytes, then a NUL when the helper made it
    bool isNull = false;
    bool ownsBuffers = false;             // the cell frees textValue and blobValue
    size_t blobLength = kBlobUntilNul;

    CellValue() = default;
    ~CellValue();
    // A copy owns copies of the buffers it was given.
    CellValue(const CellValue& other);
    CellValue& operator=(const CellValue& other);
    CellValue(CellValue&& other) noexcept;
    CellValue& operator=(CellValue&& other) noexcept;

    static CellValue ofInt(int32_t value);
    static CellValue ofDouble(double value);
    static CellValue ofText(std::string_view text);   // owns a copy, cut at a NUL
    static CellValue ofBlob(std::string_view bytes);  // owns a copy of every byte
    static CellValue ofNull();

    // The blob's bytes; empty when there is no blob.
    std::string_view blobBytes() const;

    // Replace the value with an owned copy. Buffers the cell owned are freed;
    // buffers it did not own are only forgotten.
    void setOwnedText(std::string_view text);
    void setOwnedBlob(std::string_view bytes);

private:
    void releaseBuffers();
    void swap(CellValue& other) noexcept;
};

// Deletes the cells from position `from` on and shortens the vector to it.
void releaseCellsFrom(CellVector& cells, size_t from);

}  // namespace rz
