# Fails, naming the file and line, on any #include of a library folder that reaches a folder above
# it in the order of KOLT_LIBRARY_FOLDERS (lowest first), or a project path outside that order. A
# folder may include itself and what lies below it. Nested folders ("platform/gui") are layers of
# their own, matched by the longest folder a path lies in. A folder of the closed group CLOSED (the
# folders one program is built from, named CLOSED_NAME) may include only folders of that group,
# though others lie below it in the order. A folder of CORE (those that link Qt Core alone) may
# include no header of another Qt module by its module path (<QtWidgets/QLineEdit>), which Qt's base
# include folder would otherwise let through.
#
# Every header and source of a folder is read (.h, .hpp, .hh, .hxx, .inl, .ipp, .inc, .cpp, .cc,
# .cxx), and both "..." and <...> includes are checked: a project path in angle brackets is still a
# project path (the source root is on the include path). An include naming no folder of the tree
# (<QString>, <vector>) is the system's and passes; a "..." include must name a folder of the order.
# A directive is read as the compiler reads it: comments and continued lines may stand between "#",
# "include" (or "include_next", "import") and the path, and the path is checked where it leads, its
# "." and ".." taken out ("engine/../ratingui/x.h" is ratingui/x.h); a "..." path that starts by
# going up is taken from the including file's folder, where the compiler looks first.
#   cmake -DSOURCE_DIR=<root> "-DFOLDERS=platform,engine,..." ["-DCLOSED=platform,..."
#         -DCLOSED_NAME=<program>] ["-DCORE=platform,engine,..."] [-DSTAMP=<file>] -P check_layers.cmake
# The folders may be given with "," or ";" between them; STAMP is touched when the order holds.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT FOLDERS)
  message(FATAL_ERROR "check_layers.cmake needs SOURCE_DIR and FOLDERS")
endif()
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
string(REPLACE "," ";" CLOSED "${CLOSED}")
string(REPLACE "," ";" CORE "${CORE}")
# The kinds of file a folder's code is written in; the top CMakeLists.txt watches the same.
set(SOURCE_PATTERNS *.h *.hpp *.hh *.hxx *.inl *.ipp *.inc *.cpp *.cc *.cxx)

# The layer of a path relative to the source root: the index of the longest folder of the order
# it lies in, -1 when it lies in none.
function(layer_of path out)
  set(best_length 0)
  set(best_index -1)
  set(index 0)
  foreach(folder IN LISTS FOLDERS)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/" AND length GREATER best_length)
      set(best_length ${length})
      set(best_index ${index})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${best_index} PARENT_SCOPE)
endfunction()

# The line of a file's text on which the text at offset lies (counted from 1).
function(line_at content offset out)
  string(SUBSTRING "${content}" 0 ${offset} before)
  string(REGEX REPLACE "[^\n]" "" newlines "${before}")
  string(LENGTH "${newlines}" count)
  math(EXPR line "${count} + 1")
  set(${out} ${line} PARENT_SCOPE)
endfunction()

# What may stand where a directive has blanks: blanks, a /* */ comment (which may run over lines)
# and a line continued by a backslash.
set(GAP "([ \t]|/\\*([^*]|\\*+[^*/])*\\*+/|\\\\\n)*")

# The path of the tree an include leads to, relative to the source root, from the file source
# (relative to the root too); a path that leaves the tree keeps its leading "..".
function(resolve_include source bracket included out)
  cmake_path(SET path NORMALIZE "${included}")
  if(bracket STREQUAL "\"" AND path MATCHES "^\\.\\./")
    cmake_path(GET source PARENT_PATH folder)
    cmake_path(SET path NORMALIZE "${folder}/${included}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(faults 0)
foreach(folder IN LISTS FOLDERS)
  set(patterns "")
  foreach(pattern IN LISTS SOURCE_PATTERNS)
    list(APPEND patterns ${SOURCE_DIR}/${folder}/${pattern})
  endforeach()
  file(GLOB sources RELATIVE ${SOURCE_DIR} ${patterns})
  foreach(source IN LISTS sources)
    layer_of("${source}" own)
    # The text is searched as a whole: lines of C++ hold ";", which would split a CMake list.
    file(READ ${SOURCE_DIR}/${source} content)
    set(rest "${content}")
    set(done 0)
    while(rest MATCHES "(^|\n)${GAP}#${GAP}(include_next|include|import)")
      string(FIND "${rest}" "${CMAKE_MATCH_0}" at)
      string(LENGTH "${CMAKE_MATCH_0}" length)
      math(EXPR next "${at} + ${length}")
      string(SUBSTRING "${rest}" ${next} -1 rest)
      math(EXPR done "${done} + ${next}")
      # A directive that names its file by a macro names no path here.
      if(NOT rest MATCHES "^${GAP}([\"<])([^\">\n]+)[\">]")
        continue()
      endif()
      set(bracket "${CMAKE_MATCH_3}")
      set(included "${CMAKE_MATCH_4}")
      string(LENGTH "${CMAKE_MATCH_0}" length)
      string(SUBSTRING "${rest}" ${length} -1 rest)
      math(EXPR found "${done} + ${length}")
      set(done ${found})

      resolve_include("${source}" "${bracket}" "${included}" resolved)
      set(named "${included}")
      if(NOT resolved STREQUAL included)
        set(named "${included} (${resolved})")
      endif()
      set(included "${resolved}")
      layer_of("${included}" target)
      set(fault "")
      # A path whose first folder is one of the tree's, in either kind of bracket, is the project's.
      string(REGEX REPLACE "/.*" "" first "${included}")
      set(project_path OFF)
      if(NOT included STREQUAL first AND IS_DIRECTORY "${SOURCE_DIR}/${first}")
        set(project_path ON)
      endif()
      list(GET FOLDERS ${own} own_folder)
      if(bracket STREQUAL "<" AND own_folder IN_LIST CORE AND included MATCHES "^Qt([A-Za-z]+)/")
        if(NOT CMAKE_MATCH_1 STREQUAL "Core")
          set(fault "Qt${CMAKE_MATCH_1} is not Qt Core, all that ${own_folder}/ links")
        endif()
      elseif(bracket STREQUAL "<" AND NOT project_path)
        # The system's: the standard library, Qt, GoogleTest.
      elseif(target EQUAL -1)
        set(fault "lies outside the library folders")
      elseif(target GREATER own)
        list(GET FOLDERS ${target} above)
        list(GET FOLDERS ${own} below)
        set(fault "${above}/ lies above ${below}/")
      else()
        list(GET FOLDERS ${target} reached)
        list(GET FOLDERS ${own} from)
        if(from IN_LIST CLOSED AND NOT reached IN_LIST CLOSED)
          set(fault "${reached}/ is not a folder of ${CLOSED_NAME}")
        endif()
      endif()
      if(fault)
        line_at("${content}" ${found} number)
        message(NOTICE "${source}:${number}: includes ${named}: ${fault}")
        math(EXPR faults "${faults} + 1")
      endif()
    endwhile()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the order of the library folders (KOLT_LIBRARY_FOLDERS)")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
