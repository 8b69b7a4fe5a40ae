#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// Bytes as an engine object: a property list's <data> values.
class Data : public Ref {
public:
    static Data* create(std::vector<std::uint8_t> bytes) {
        auto* data = new Data(std::move(bytes));
        data->autorelease();
        return data;
    }
    explicit Data(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    const std::vector<std::uint8_t>& getBytes() const { return m_bytes; }
    unsigned size() const { return static_cast<unsigned>(m_bytes.size()); }

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace eng
