# German and Dutch, built into the application; English is the source text and needs none.
# `cmake --build build --target update_translations` brings the .ts files up to date with the
# sources (new texts arrive unfinished, and the completeness test fails until translated).
set(quorlen_ts_files
  ${PROJECT_SOURCE_DIR}/translations/quorlen_de.ts
  ${PROJECT_SOURCE_DIR}/translations/quorlen_nl.ts)
set(quorlen_translated_sources)
foreach(source IN LISTS quorlen_models_sources quorlen_storage_sources quorlen_ui_sources)
  list(APPEND quorlen_translated_sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
endforeach()
qt_add_lupdate(quorlen_ui TS_FILES ${quorlen_ts_files} SOURCES ${quorlen_translated_sources}
  INCLUDE_DIRECTORIES ${CMAKE_CURRENT_SOURCE_DIR} OPTIONS -locations none -no-obsolete)
qt_add_lrelease(quorlen_ui TS_FILES ${quorlen_ts_files} QM_FILES_OUTPUT_VARIABLE quorlen_qm_files)
qt_add_resources(quorlen_ui "quorlen_translations"
  PREFIX "/i18n"
  BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${quorlen_qm_files})
