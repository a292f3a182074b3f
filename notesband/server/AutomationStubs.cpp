/*
 * Instantiates a COM object with no interface beyond IUnknown for the caller's iid.
 */
#include "AutomationStubs.h"

namespace jotband {

namespace {
class BandStub final : public ComObject<IUnknown> {};
}  // namespace

HRESULT CreateBandStub(const GUID& iid, void** out) { return CreateObject<BandStub>(iid, out); }

}  // namespace jotband
