# cmake -DEN=messages_en.tsv -DJA=messages_ja.tsv -DOUT=MessageIds.h -P MessageIds.cmake
# Writes the named message ids (enum class MsgId) from the English table's name column, and
# fails the build when the tables disagree: a line that is not "id TAB Name TAB text" in the
# English table or "id TAB text" in the Japanese one, an id or a name given twice, or an id
# found in only one of the two tables.

# Reads `file` as a list of its lines. Semicolons and square brackets would break CMake's
# list handling, so they travel as control characters and come back in MessageIdsRestore.
string(ASCII 1 _semicolon)
string(ASCII 2 _open)
string(ASCII 3 _close)
function(message_ids_read_lines file out)
  file(READ "${file}" text)
  string(REPLACE ";" "${_semicolon}" text "${text}")
  string(REPLACE "[" "${_open}" text "${text}")
  string(REPLACE "]" "${_close}" text "${text}")
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
function(message_ids_restore text out)
  string(REPLACE "${_semicolon}" ";" text "${text}")
  string(REPLACE "${_open}" "[" text "${text}")
  string(REPLACE "${_close}" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(_errors "")
macro(message_ids_error file number what)
  string(APPEND _errors "${file}:${number}: ${what}\n")
endmacro()

# The English table: ids, names and texts.
message_ids_read_lines("${EN}" en_lines)
set(number 0)
set(en_ids "")
set(enumerators "")
set(all "")
foreach(line IN LISTS en_lines)
  math(EXPR number "${number} + 1")
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9]+)\t([A-Z][A-Za-z0-9]*)\t([^\t]*)$")
    message_ids_error("${EN}" ${number} "not \"id<TAB>UpperCamelName<TAB>text\" (a text holds no raw TAB)")
    continue()
  endif()
  set(id ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  message_ids_restore("${CMAKE_MATCH_3}" text)
  if(DEFINED en_id_${id})
    message_ids_error("${EN}" ${number} "id ${id} again (first on line ${en_id_${id}})")
  endif()
  if(DEFINED name_${name})
    message_ids_error("${EN}" ${number} "name ${name} again (first for id ${name_${name}})")
  endif()
  set(en_id_${id} ${number})
  set(name_${name} ${id})
  list(APPEND en_ids ${id})
  # The text as the table writes it; the closing quote keeps a final backslash from
  # continuing the comment.
  string(APPEND enumerators "    ${name} = ${id},  ///< \"${text}\"\n")
  string(APPEND all "    MsgId::${name},\n")
endforeach()

# The Japanese table: the same ids, no names.
message_ids_read_lines("${JA}" ja_lines)
set(number 0)
foreach(line IN LISTS ja_lines)
  math(EXPR number "${number} + 1")
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9]+)\t([^\t]*)$")
    message_ids_error("${JA}" ${number} "not \"id<TAB>text\" (a text holds no raw TAB)")
    continue()
  endif()
  set(id ${CMAKE_MATCH_1})
  if(DEFINED ja_id_${id})
    message_ids_error("${JA}" ${number} "id ${id} again (first on line ${ja_id_${id}})")
  endif()
  set(ja_id_${id} ${number})
  if(NOT DEFINED en_id_${id})
    message_ids_error("${JA}" ${number} "id ${id} is not in ${EN}")
  endif()
endforeach()
foreach(id IN LISTS en_ids)
  if(NOT DEFINED ja_id_${id})
    message_ids_error("${EN}" ${en_id_${id}} "id ${id} has no text in ${JA}")
  endif()
endforeach()

if(NOT _errors STREQUAL "")
  message(FATAL_ERROR "The message tables disagree:\n${_errors}")
endif()

list(LENGTH en_ids count)
get_filename_component(en_file "${EN}" NAME)
file(WRITE "${OUT}.tmp"
"#pragma once\n"
"// Generated from res/${en_file} by cmake/MessageIds.cmake; do not edit.\n"
"// The named ids of the message tables: MsgId::Name for the line \"id TAB Name TAB text\".\n"
"// Msg(MsgId) and OperationLog::LogMessage(level, MsgId, ...) take them.\n\n"
"#include <array>\n\n"
"namespace mendora {\n\n"
"enum class MsgId : int {\n${enumerators}};\n\n"
"/// Every named id, in the order of the table.\n"
"inline constexpr std::array<MsgId, ${count}> kAllMsgIds{{\n${all}}};\n\n"
"}  // namespace mendora\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
