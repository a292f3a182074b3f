// Compiled alone by the engine's tests, never linked: a member list of a
// small structure, complete (LIST_ONCE), with a member missing
// (LIST_MISSING) or with one listed in another's place (LIST_TWICE). Only
// the complete one may compile.
#include "engine/driver/MemberLists.h"

namespace {

struct TFigures {
    double A = 0, B = 0;
    bool Flag = false;
};

#if defined(LIST_ONCE)
constexpr auto kList = engine::EveryMember<&TFigures::A, &TFigures::B, &TFigures::Flag>();
#elif defined(LIST_MISSING)
constexpr auto kList = engine::EveryMember<&TFigures::A, &TFigures::Flag>();
#elif defined(LIST_TWICE)
constexpr auto kList = engine::EveryMember<&TFigures::A, &TFigures::A, &TFigures::Flag>();
#endif

}  // namespace

int Listed() { return static_cast<int>(std::tuple_size_v<decltype(kList)>); }
