# Run as a script (cmake -P) on an object file: fails when code built for AVX
# calls a function that takes or gives a vector of four figures and is not
# itself built for AVX. Code built for AVX passes such a vector in a ymm
# register, code built without it in memory: the callee would read its
# vectors from the wrong place. The object's functions are read from its
# disassembly; one that uses a ymm register is built for AVX, and a callee
# named with a vector of four figures (engine::TFigureVector<4>, or a raw
# "__vector(4)") must then be one of those too. A callee defined elsewhere
# cannot be seen, and counts as one built without AVX.
#
#   -DOBJDUMP=<objdump> -DOBJECT=<file.o> -DSTAMP=<file written on success>
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND "${OBJDUMP}" -d -r -C --no-show-raw-insn "${OBJECT}"
                OUTPUT_VARIABLE dump RESULT_VARIABLE failed ERROR_VARIABLE problem)
if(failed)
  message(FATAL_ERROR "Cannot disassemble ${OBJECT}: ${problem}")
endif()
# Characters a list would read as its own.
string(REPLACE ";" "," dump "${dump}")
string(REPLACE "[" "(" dump "${dump}")
string(REPLACE "]" ")" dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")

set(vector_pattern "TFigureVector<4>|__vector\\(4\\)")
set(functions "")
set(function "")
set(n 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ <(.*)>:$")
    math(EXPR n "${n} + 1")
    set(function "${CMAKE_MATCH_1}")
    set(name_${n} "${function}")
    set(avx_${n} FALSE)
    set(calls_${n} "")
    list(APPEND functions ${n})
  elseif(function STREQUAL "")
  elseif(line MATCHES "%ymm")
    set(avx_${n} TRUE)
  elseif(line MATCHES "R_X86_64_PLT32[ \t]+(.*)-0x4$")
    list(APPEND calls_${n} "${CMAKE_MATCH_1}")
  elseif(line MATCHES "\t(call|jmp)[ \t]+[0-9a-f]+ <([^>]*)>")
    # A call the assembler resolved itself (a function of the same
    # section); a jump within the function names the function itself.
    string(REGEX REPLACE "\\+0x[0-9a-f]+$" "" callee "${CMAKE_MATCH_2}")
    if(NOT callee STREQUAL function)
      list(APPEND calls_${n} "${callee}")
    endif()
  endif()
endforeach()

set(built_for_avx "")
foreach(i IN LISTS functions)
  if(avx_${i})
    list(APPEND built_for_avx "${name_${i}}")
  endif()
endforeach()

set(wrong "")
foreach(i IN LISTS functions)
  if(NOT avx_${i})
    continue()
  endif()
  foreach(callee IN LISTS calls_${i})
    if(callee MATCHES "${vector_pattern}")
      list(FIND built_for_avx "${callee}" found)
      if(found EQUAL -1)
        list(APPEND wrong "  ${name_${i}}\n    calls ${callee}\n")
      endif()
    endif()
  endforeach()
endforeach()

if(wrong)
  list(REMOVE_DUPLICATES wrong)
  string(REPLACE ";" "" wrong "${wrong}")
  message(FATAL_ERROR "Code built for AVX calls a function taking or giving a vector of four figures that is "
                      "built without AVX (in ${OBJECT}); each such function must be inlined into its "
                      "caller:\n${wrong}")
endif()
file(WRITE "${STAMP}" "")
