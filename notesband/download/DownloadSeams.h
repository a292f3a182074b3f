// Points where a test of TDownloads can hold a thread to force an
// interleaving that timing alone makes rare. Empty in the programs; set them
// only while no list runs.
#pragma once

#include <functional>

namespace jotband {

class TDownloadItem;

namespace download_seams {

// On the user-interface thread, after a notice was found worth delivering
// and before the progress routine is called with it.
inline std::function<void(TDownloadItem*)> beforeProgress;
// On a worker that finished an item while a notice of it was being
// delivered: the delivery settles the item's end when the routine returns.
inline std::function<void(TDownloadItem*)> endLeftToDelivery;

}  // namespace download_seams
}  // namespace jotband
