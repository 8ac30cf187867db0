# Embedded assets: the application icon, and the fonts copied from the Debian font
# packages at build time so that the look never depends on the fonts a machine has.
# The copies are given families of their own (rename_font_family.cpp says why) and are
# stored uncompressed, so that the application hands them to Qt in place, without a copy.
set(quorlen_font_dir_roboto /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF)
set(quorlen_font_dir_icons /usr/share/fonts/truetype/material-design-icons-iconfont)
# Source file, family in it, family of the copy. Of the Roboto faces the views use the
# regular, the bold and the bold italic one.
set(quorlen_fonts
  "${quorlen_font_dir_roboto}/Roboto-Regular.ttf|Roboto|Quorlen Roboto"
  "${quorlen_font_dir_roboto}/Roboto-Bold.ttf|Roboto|Quorlen Roboto"
  "${quorlen_font_dir_roboto}/Roboto-BoldItalic.ttf|Roboto|Quorlen Roboto"
  "${quorlen_font_dir_icons}/MaterialIcons-Regular.ttf|Material Icons|Quorlen Material Icons")

add_executable(rename_font_family ${CMAKE_CURRENT_LIST_DIR}/rename_font_family.cpp)
set(quorlen_font_files)
foreach(entry IN LISTS quorlen_fonts)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 font)
  list(GET fields 1 family)
  list(GET fields 2 new_family)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Missing font ${font}: run scripts/install-deps.sh")
  endif()
  get_filename_component(font_name ${font} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/fonts/${font_name})
  add_custom_command(
    OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fonts
    COMMAND rename_font_family ${font} ${copy} ${family} ${new_family}
    DEPENDS rename_font_family ${font}
    VERBATIM)
  list(APPEND quorlen_font_files ${copy})
endforeach()

qt_add_resources(quorlen_ui "quorlen_fonts"
  PREFIX "/fonts"
  BASE ${CMAKE_CURRENT_BINARY_DIR}/fonts
  FILES ${quorlen_font_files}
  OPTIONS --no-compress)
# The views show the icon at 48 pixels at most, twice that on a dense screen: the 128 pixel
# launcher picture serves them and the window, and decodes in a quarter of the 256's time.
set_source_files_properties(${PROJECT_SOURCE_DIR}/data/icons/128x128/quorlen-darts-scorer.png
  PROPERTIES QT_RESOURCE_ALIAS quorlen_icon.png)
qt_add_resources(quorlen_ui "quorlen_images"
  PREFIX "/assets/images"
  FILES ${PROJECT_SOURCE_DIR}/data/icons/128x128/quorlen-darts-scorer.png)
