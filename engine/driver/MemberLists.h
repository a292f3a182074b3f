// Lists of every member of a structure, as member pointers, for comparing
// and copying structures member by member. A list is checked when it is
// compiled: it names as many members as its structure has, and none twice,
// so a member added to a structure and not to its list, or one listed in
// another's place, stops the build.
//
// The members are template arguments, checked by static_assert, and the
// list handed to run-time code is a plain tuple built from them: no
// immediate (consteval) function returns it, which clang 14 cannot compile
// when such a result is used at run time.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>

namespace engine {

namespace memberlists {

// Converts to anything, to count the values an aggregate is initialised from.
struct TAnyMember {
    template <class T>
    operator T() const;
};

template <auto A, auto B>
constexpr bool SameMember() {
    if constexpr (std::is_same_v<decltype(A), decltype(B)>) return A == B;
    else return false;   // members of different types are different members
}

template <auto First, auto... Rest>
constexpr bool AnyListedTwice() {
    if constexpr (sizeof...(Rest) == 0) return false;
    else return (SameMember<First, Rest>() || ...) || AnyListedTwice<Rest...>();
}

template <class M>
struct TOwner;
template <class S, class T>
struct TOwner<T S::*> {
    using Type = S;
};

}  // namespace memberlists

// The number of members of the aggregate S: the most values it is
// initialised from, one a member.
template <class S, class... A>
constexpr std::size_t MemberCount() {
    if constexpr (requires { S{A{}..., memberlists::TAnyMember{}}; })
        return MemberCount<S, A..., memberlists::TAnyMember>();
    else
        return sizeof...(A);
}

// The list of every member of their structure, each once, as a tuple of
// member pointers: EveryMember<&S::A, &S::B, ...>().
template <auto First, auto... Members>
constexpr auto EveryMember() {
    using S = typename memberlists::TOwner<decltype(First)>::Type;
    static_assert((std::is_same_v<typename memberlists::TOwner<decltype(Members)>::Type, S> && ...),
                  "every member listed must be of the same structure");
    static_assert(1 + sizeof...(Members) == MemberCount<S>(), "every member of the structure must be listed");
    static_assert(!memberlists::AnyListedTwice<First, Members...>(), "a member of the structure is listed twice");
    return std::tuple<decltype(First), decltype(Members)...>{First, Members...};
}

}  // namespace engine
