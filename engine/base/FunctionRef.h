/*
 * Passes a callable as two pointers: its address, and a function that knows its type and calls it.
 */
#pragma once

#include <type_traits>
#include <utility>

namespace framclip {

// Lends a callable for the length of a call. Unlike std::function it never allocates.
template <class Signature>
class FunctionRef;

template <class Result, class... Arguments>
class FunctionRef<Result(Arguments...)> {
public:
    // Keeps only the address, so the callable must outlive this object. A lambda written as an
    // argument lasts until that call is over.
    template <class Callable>
    requires std::is_invocable_r_v<Result, const Callable&, Arguments...> FunctionRef(
        const Callable& callable)
        : FCallable(&callable), FCall([](const void* target, Arguments... arguments) -> Result {
              return (*static_cast<const Callable*>(target))(std::forward<Arguments>(arguments)...);
          }) {}

    Result operator()(Arguments... arguments) const {
        return FCall(FCallable, std::forward<Arguments>(arguments)...);
    }

private:
    const void* FCallable;
    Result (*FCall)(const void*, Arguments...);
};

}  // namespace framclip
