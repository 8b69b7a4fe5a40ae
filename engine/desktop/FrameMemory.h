#pragma once

namespace eng {

// What a frame frees stays with the process for the next frame. glibc's
// malloc hands the top of its heap back to the system whenever more than
// 128 KiB lie free there, and the GL driver (llvmpipe) frees its scene's
// megabytes at the end of every frame: each frame then faulted them in
// again, page by page. Up to 64 MiB are kept. Called once, at start.
void keepFrameMemory();

}  // namespace eng
