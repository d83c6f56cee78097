#pragma once
// The C library's heap gives the free memory at its top back to the system once it passes a threshold, which by
// default follows the largest block freed. The software GL renderer allocates and frees its vertex buffers at
// every draw; with a band of figures the free top passed the threshold several times a frame, and every page
// given back was faulted in again at the next draw: hundreds of page faults a frame, each a trip through the
// kernel (on a virtual machine, through the hypervisor too).
//
// KeepFreedHeap fixes the thresholds once for the process: the heap grows 16 MB at a time and keeps up to 32 MB
// free at its top, and blocks up to 4 MB come from the heap rather than from mappings of their own. Calling it
// again changes nothing.

namespace qvt::misc {

void KeepFreedHeap();

// The heap the start-up builds its windows, images and fonts in grows from little: every page touched for the
// first time was a page fault of its own, some four thousand before the first frame, each a trip through the
// kernel and, on a virtual machine, the hypervisor. KeepFreedHeap's thresholds, set from here on, make the heap
// grow by its top pad at once; the pages of that growth are then asked to come as transparent huge pages (2 MB a
// fault), where the system gives them on request. Memory is only taken as it is touched, as before. Calling it
// again changes nothing.
void GrowHeapInLargePages();

} // namespace qvt::misc
