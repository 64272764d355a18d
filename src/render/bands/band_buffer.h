// The memory in which a job's pages are drawn, one band at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvx {

// 0 asks for the default, and a size that is too small is raised. Frees the buffer.
void SetBandBufferSize(uint32_t bytes);
// Keeps a buffer that exists. False when there is no memory.
bool AllocBandBuffer();
bool HasBandBuffer();
void FreeBandBuffer();

// The size that was asked for, which sets the height of bands.
size_t BandBufferSize();

// Each grows to `bytes` when it is smaller; their content is not defined. The first is drawn in, and the second takes
// rows on their way to the host.
uint8_t* BandPlanesBuffer(size_t bytes);
uint8_t* HostRowsBuffer(size_t bytes);

// A hint that the page will draw on most of the first.
void ExpectDenseBands();

}  // namespace kvx
