# Qt TextToSpeech for the speech module, as the target QuorlenTextToSpeech.
#
# Debian 12's qt6-speech-dev installs a CMake package that asks for Qt6QmlIntegration, whose
# one header comes with the whole of qt6-declarative-dev, and the speech header includes it for
# its QML_ELEMENT mark alone. When Qt's own package is not found, the library and headers are
# found directly, and that header is stood in for by one that leaves the mark empty: the
# module registers nothing with QML.
find_package(Qt6 6.4 QUIET COMPONENTS TextToSpeech)
add_library(QuorlenTextToSpeech INTERFACE)
if(TARGET Qt6::TextToSpeech)
  target_link_libraries(QuorlenTextToSpeech INTERFACE Qt6::TextToSpeech)
else()
  get_target_property(quorlen_qt_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  find_library(QUORLEN_TEXTTOSPEECH_LIBRARY NAMES Qt6TextToSpeech REQUIRED)
  find_path(QUORLEN_TEXTTOSPEECH_INCLUDE_DIR QtTextToSpeech/qtexttospeech.h
            HINTS ${quorlen_qt_includes} REQUIRED)
  find_path(QUORLEN_QMLINTEGRATION_INCLUDE_DIR QtQmlIntegration/qqmlintegration.h
            HINTS ${quorlen_qt_includes})
  target_include_directories(QuorlenTextToSpeech INTERFACE
    ${QUORLEN_TEXTTOSPEECH_INCLUDE_DIR} ${QUORLEN_TEXTTOSPEECH_INCLUDE_DIR}/QtTextToSpeech)
  if(NOT QUORLEN_QMLINTEGRATION_INCLUDE_DIR)
    target_include_directories(QuorlenTextToSpeech INTERFACE
      ${CMAKE_CURRENT_LIST_DIR}/qml_integration)
  endif()
  target_link_libraries(QuorlenTextToSpeech INTERFACE ${QUORLEN_TEXTTOSPEECH_LIBRARY} Qt6::Core)
endif()
