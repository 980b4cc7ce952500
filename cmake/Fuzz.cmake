# The fuzz build (preset "fuzz", clang): every library of the game is compiled with
# libFuzzer's coverage hooks and checked by AddressSanitizer and UndefinedBehaviorSanitizer,
# so a fault anywhere below a fuzz program stops it with the input that caused it.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "WATCHPOST_FUZZ needs clang's libFuzzer: configure with the fuzz preset")
endif()
# Without the "function" check: clang 14 cannot emit it for coroutines that also carry the
# coverage hooks ("Cannot represent a difference across sections"). The standard library's
# own bounds checks are on.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                    -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
