# Embedded assets: the application icon, and the fonts copied from the Debian font
# packages at build time so that the look never depends on the fonts a machine has.
set(quorlen_font_sources
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Italic.ttf
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-BoldItalic.ttf
  /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
set(quorlen_font_files)
foreach(font IN LISTS quorlen_font_sources)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Missing font ${font}: run scripts/install-deps.sh")
  endif()
  get_filename_component(font_name ${font} NAME)
  configure_file(${font} ${CMAKE_CURRENT_BINARY_DIR}/fonts/${font_name} COPYONLY)
  list(APPEND quorlen_font_files ${CMAKE_CURRENT_BINARY_DIR}/fonts/${font_name})
endforeach()

qt_add_resources(quorlen_ui "quorlen_fonts"
  PREFIX "/fonts"
  BASE ${CMAKE_CURRENT_BINARY_DIR}/fonts
  FILES ${quorlen_font_files})
qt_add_resources(quorlen_ui "quorlen_images"
  PREFIX "/"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}
  FILES assets/images/quorlen_icon.png)
