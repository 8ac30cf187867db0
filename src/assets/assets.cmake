# Embedded assets: the application icon. The fonts come from the system's font packages.
# The views show the icon at 48 pixels at most, twice that on a dense screen: the 128 pixel
# launcher picture serves them and the window, and decodes in a quarter of the 256's time.
set_source_files_properties(${PROJECT_SOURCE_DIR}/data/icons/128x128/quorlen-darts-scorer.png
  PROPERTIES QT_RESOURCE_ALIAS quorlen_icon.png)
qt_add_resources(quorlen_ui "quorlen_images"
  PREFIX "/assets/images"
  FILES ${PROJECT_SOURCE_DIR}/data/icons/128x128/quorlen-darts-scorer.png)
