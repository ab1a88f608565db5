# The links of the library folders against their order, checked when the build is configured:
# kolt_check_links() fails the configuration, naming the library and what it links, when
#  - a library links one of the same level or above it in KOLT_LIBRARIES (lowest first);
#  - a library of KOLT_LADVEX_LIBRARIES links a library of the order outside that group;
#  - a library of KOLT_CORE_LIBRARIES links a Qt module other than Qt Core (Qt6::Widgets, Qt::Gui).
# Included by the top CMakeLists.txt once every library is defined.
function(kolt_check_links)
  set(faults 0)
  foreach(_library IN LISTS KOLT_LIBRARIES)
    list(FIND KOLT_LIBRARIES ${_library} _own)
    get_target_property(_links ${_library} LINK_LIBRARIES)
    get_target_property(_interface ${_library} INTERFACE_LINK_LIBRARIES)
    set(_all "")
    foreach(_linked IN LISTS _links _interface)
      # A static library's private links reach its users as $<LINK_ONLY:...>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _linked "${_linked}")
      if(_linked)
        list(APPEND _all "${_linked}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES _all)
    foreach(_linked IN LISTS _all)
      list(FIND KOLT_LIBRARIES "${_linked}" _level)
      set(_fault "")
      if(_level GREATER_EQUAL _own)
        set(_fault "which does not lie below it in KOLT_LIBRARY_FOLDERS")
      elseif(_level GREATER_EQUAL 0 AND _library IN_LIST KOLT_LADVEX_LIBRARIES
             AND NOT _linked IN_LIST KOLT_LADVEX_LIBRARIES)
        set(_fault "which is not a library of Ladvex (KOLT_LADVEX_FOLDERS)")
      elseif(_library IN_LIST KOLT_CORE_LIBRARIES AND _linked MATCHES "(^|[^A-Za-z0-9])Qt[0-9]*(::)?([A-Z][A-Za-z]*)")
        if(NOT CMAKE_MATCH_3 STREQUAL "Core")
          set(_fault "a Qt module other than Qt Core, all that the core links (KOLT_CORE_FOLDERS)")
        endif()
      endif()
      if(_fault)
        message(NOTICE "${_library} links ${_linked}, ${_fault}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
  if(faults GREATER 0)
    message(FATAL_ERROR "${faults} link(s) against the order of the library folders")
  endif()
endfunction()
