set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

include_directories(${PROJECT_SOURCE_DIR})
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wshadow=local;-Werror>")

if(FRAMCLIP_SANITIZERS)
    add_compile_options(-O1 -g1 -fsanitize=${FRAMCLIP_SANITIZERS} -fno-sanitize-recover=all)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${FRAMCLIP_SANITIZERS})
else()
    # A kernel is of the instruction set that its source spells out, in the native build too: the
    # compiler neither vectorises a plain loop nor swaps it for a library call.
    add_compile_options(
        "$<$<COMPILE_LANGUAGE:CXX>:-O2;-fno-tree-vectorize;-fno-tree-loop-distribute-patterns>")
endif()

if(WIN32)
    enable_language(RC)
    # Hosts and new threads align the stack to 4 bytes only.
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-mstackrealign>)
    add_compile_definitions(UNICODE _UNICODE NOMINMAX NO_DSHOW_STRSAFE _WIN32_WINNT=0x0600)
    add_link_options(-static)
    set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endif()

# Adds sources to a target. The end of a file's name says which instruction set it may use:
#   ...MMX.cpp      MMX
#   ...MMXSSE.cpp   MMX and the integer instructions that SSE added to it
#   ...SSE2.cpp     SSE2
function(framclip_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    foreach(source IN LISTS ARGN)
        if(source MATCHES "SSE2\\.cpp$")
            set(flags -mmmx -msse -msse2)
        elseif(source MATCHES "MMXSSE\\.cpp$")
            set(flags -mmmx -msse)
        elseif(source MATCHES "MMX\\.cpp$")
            set(flags -mmmx)
        else()
            continue()
        endif()
        set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${flags})
    endforeach()
endfunction()
