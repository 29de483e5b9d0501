# Fails when a QML file declares an inline component. Qt 6.4 never accepts its own
# compiled cache of such a file (the checksum never matches), so the file and every
# file that uses it are compiled again at each start. A component gets a file of its own.
file(GLOB_RECURSE qml_files ${SRC}/ui/qml/*.qml)
set(offenders "")
foreach(file ${qml_files})
  file(STRINGS ${file} lines REGEX "^[ \t]*component[ \t]+[A-Z][A-Za-z0-9_]*[ \t]*:")
  if(lines)
    list(APPEND offenders ${file})
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "inline QML components (give each a file of its own):\n  ${listed}")
endif()
