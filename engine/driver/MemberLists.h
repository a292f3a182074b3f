// Lists of every member of a structure, as member pointers, for comparing
// and copying structures member by member. A list is checked when it is
// compiled: it names as many members as its structure has, and none twice,
// so a member added to a structure and not to its list, or one listed in
// another's place, stops the build.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

namespace memberlists {

// Converts to anything, to count the values an aggregate is initialised from.
struct TAnyMember {
    template <class T>
    operator T() const;
};

// Reached only by a list that names a member twice, which stops the build.
void AMemberIsListedTwice();

template <class Tuple, std::size_t I, std::size_t J>
consteval bool SameMember(const Tuple& Members) {
    using A = std::tuple_element_t<I, Tuple>;
    using B = std::tuple_element_t<J, Tuple>;
    if constexpr (std::is_same_v<A, B>) return std::get<I>(Members) == std::get<J>(Members);
    else return false;   // members of different types are different members
}

template <class Tuple, std::size_t I, std::size_t... J>
consteval bool ListedAgainAfter(const Tuple& Members, std::index_sequence<J...>) {
    return (SameMember<Tuple, I, I + 1 + J>(Members) || ...);
}

template <class Tuple, std::size_t... I>
consteval bool AnyListedTwice(const Tuple& Members, std::index_sequence<I...>) {
    constexpr std::size_t n = sizeof...(I);
    return (ListedAgainAfter<Tuple, I>(Members, std::make_index_sequence<n - 1 - I>{}) || ...);
}

}  // namespace memberlists

// The number of members of the aggregate S: the most values it is
// initialised from, one a member.
template <class S, class... A>
consteval std::size_t MemberCount() {
    if constexpr (requires { S{A{}..., memberlists::TAnyMember{}}; })
        return MemberCount<S, A..., memberlists::TAnyMember>();
    else
        return sizeof...(A);
}

// The list of every member of S, each once.
template <class S, class... M>
consteval std::tuple<M S::*...> EveryMember(M S::*... Members) {
    static_assert(sizeof...(M) == MemberCount<S>(), "every member of the structure must be listed");
    const std::tuple<M S::*...> list{Members...};
    if (memberlists::AnyListedTwice(list, std::index_sequence_for<M...>{})) memberlists::AMemberIsListedTwice();
    return list;
}

}  // namespace engine
