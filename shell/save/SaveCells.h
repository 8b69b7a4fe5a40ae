#pragma once

#include <initializer_list>
#include <vector>

#include "RZFramework/RZLibrary/ext/database/CellValue.h"
#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"

// Cells travelling to and from the database helper, freed with the object.
namespace save_cells {

// Cells to write, with the vector of pointers the helper takes.
class Written {
public:
    Written(std::initializer_list<rz::CellValue> cells) : m_cells(cells) { point(); }
    void append(std::initializer_list<rz::CellValue> cells) {
        m_cells.insert(m_cells.end(), cells);
        point();
    }
    const rz::CellVector& cells() const { return m_pointers; }

private:
    void point() {
        m_pointers.clear();
        for (rz::CellValue& cell : m_cells) m_pointers.push_back(&cell);
    }
    std::vector<rz::CellValue> m_cells;
    rz::CellVector m_pointers;
};

// Cells a query hands back.
struct Read {
    rz::CellVector cells;
    Read() = default;
    Read(const Read&) = delete;
    Read& operator=(const Read&) = delete;
    ~Read() { rz::RZDatabaseUtils::clearCellValueVector(cells); }
};

}  // namespace save_cells
