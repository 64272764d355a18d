# LIBRARY exports its interface and nothing else, and needs only what every system has.
cmake_minimum_required(VERSION 3.25)

set(functions
  GetRasterDriverInfo VGXCloseFont VGXConvertFont VGXConvertQX1 VGXFileType VGXGetProperties VGXInitialize
  VGXInitialize2 VGXMakeQX1 VGXOpenFont VGXSetBarProc VGXSetProperties VGXShutdown)
set(value_class_member "^_ZNK?(4Bool|4Byte|10SignedByte|4Word|5DWord)")
# Thirty members; each of the ten constructors has two symbols.
set(value_class_symbols 40)

execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
if(LIBRARY MATCHES "\\.dll$")
  string(REGEX REPLACE ".*Name Pointer. Table\n((\t[^\n]*\n)*).*" "\\1" table "${headers}")
  string(REGEX MATCHALL "[A-Z_][A-Za-z0-9_]+" exports "${table}")
  string(REGEX MATCHALL "DLL Name: [^\n]+" needs "${headers}")
else()
  execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" exports "${table}")
  string(REGEX MATCHALL "NEEDED [^\n]+" needs "${headers}")
endif()
list(TRANSFORM exports REPLACE ".* " "")
list(TRANSFORM needs REPLACE ".* " "")

set(members ${exports})
list(FILTER members INCLUDE REGEX ${value_class_member})
list(LENGTH members member_count)
list(FILTER exports EXCLUDE REGEX ${value_class_member})
list(SORT exports)
if(NOT exports STREQUAL functions OR NOT member_count EQUAL value_class_symbols)
  message(FATAL_ERROR "The exports are ${exports} and ${member_count} members of the value classes")
endif()

list(FILTER needs EXCLUDE REGEX "^((KERNEL32|USER32|msvcrt)\\.dll$|lib(stdc\\+\\+|m|gcc_s|c|asan|ubsan)\\.so|ld-linux)")
if(needs)
  message(FATAL_ERROR "The library needs ${needs}")
endif()
