#pragma once

#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Files kept for the tests under tests/data.
std::string dataPath(const std::string& relative);
// The repository's top folder.
std::string sourcePath(const std::string& relative);

void writeFile(const std::string& path, const std::string& contents);
std::string readFile(const std::string& path);

}  // namespace testsupport
