#pragma once

#include <functional>
#include <string>
#include <vector>

// Files whose bytes take time to make (PNG and MP3 encoding) are made on
// all cores; each job writes only its own result, so the set comes out the
// same whatever the order the jobs ran in.
namespace assetgen {

// Runs every job, on up to `threads` threads (0: one per core). The first
// exception a job throws is rethrown here once all have ended.
void runParallel(const std::vector<std::function<void()>>& jobs, unsigned threads = 0);

}  // namespace assetgen
