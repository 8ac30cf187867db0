# Installation as a desktop application (launcher, hicolor icons, AppStream metadata, manual
# page, copyright and changelog) and the Debian package built from it with `cpack -G DEB`.
#
#   cmake --install build --prefix P      installs into P
#   scripts/package.sh                    builds build-package/quorlen-darts-scorer_*.deb

set(QUORLEN_APP_ID io.github.quorlen.darts_scorer)
set(QUORLEN_PACKAGE_MAINTAINER "Quorlen Darts Scorer maintainers <maintainers@quorlen.invalid>")
# GNUInstallDirs, the executable's folder and the speech module's: in the top CMakeLists.txt.

set(quorlen_data_dir ${PROJECT_SOURCE_DIR}/data)
set(quorlen_icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# Debian keeps a package's documents under the package name; CMAKE_INSTALL_DOCDIR would use
# the CMake project name.
set(quorlen_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorlen-darts-scorer)

if(NOT TARGET quorlen-darts-scorer)
  message(STATUS "No src/main.cpp yet: nothing to install or package")
else()
  install(TARGETS quorlen-darts-scorer RUNTIME DESTINATION ${QUORLEN_INSTALL_BINDIR})
  # A module is loaded, never run: no execute bits, as Debian wants for shared objects.
  install(TARGETS quorlen_speech LIBRARY DESTINATION ${QUORLEN_INSTALL_MODULEDIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

  install(FILES ${quorlen_data_dir}/${QUORLEN_DESKTOP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${quorlen_data_dir}/${QUORLEN_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The 48 and 128 pixel icons are rendered once from the SVG by scripts/render-icons.sh and
  # kept in data/icons; the 256 pixel one is the picture the window itself uses, rendered
  # once into src/assets/images as make_icon.py says. No build needs an SVG renderer, and the
  # installed pictures are the ones that were looked at.
  foreach(size 48 128)
    install(FILES ${quorlen_data_dir}/icons/${size}x${size}/${QUORLEN_DESKTOP_ID}.png
            DESTINATION ${quorlen_icon_dir}/${size}x${size}/apps)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/src/assets/images/quorlen_icon.png
          DESTINATION ${quorlen_icon_dir}/256x256/apps RENAME ${QUORLEN_DESKTOP_ID}.png)
  install(FILES ${PROJECT_SOURCE_DIR}/src/assets/images/quorlen_icon.svg
          DESTINATION ${quorlen_icon_dir}/scalable/apps RENAME ${QUORLEN_DESKTOP_ID}.svg)

  # Debian installs manual pages and changelogs compressed; -n keeps the name and time out
  # of the archive so that two builds give the same bytes.
  set(quorlen_gzipped)
  foreach(source ${QUORLEN_DESKTOP_ID}.6 changelog)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/gz/${source})
    add_custom_command(
      OUTPUT ${copy}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${quorlen_data_dir}/${source} ${copy}
      COMMAND gzip -9nf ${copy}
      DEPENDS ${quorlen_data_dir}/${source}
      VERBATIM)
    list(APPEND quorlen_gzipped ${copy}.gz)
  endforeach()
  add_custom_target(quorlen_gzipped_docs ALL DEPENDS ${quorlen_gzipped})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gz/${QUORLEN_DESKTOP_ID}.6.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${quorlen_data_dir}/copyright ${CMAKE_CURRENT_BINARY_DIR}/gz/changelog.gz
          DESTINATION ${quorlen_doc_dir})

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME quorlen-darts-scorer)
  set(CPACK_PACKAGE_VENDOR ${QUORLEN_ORGANISATION})
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_CONTACT ${QUORLEN_PACKAGE_MAINTAINER})
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scoreboard for two-player x01 darts matches")
  # CPack puts the summary above this as the synopsis line.
  set(CPACK_PACKAGE_DESCRIPTION
      "Keeps score of darts matches counted down from 101, 301, 501, 701 or 1001
points to exactly zero, on a touch screen or a desktop. Key in each turn's
three-dart total on the keypad: the board books busts, legs and sets, picks
who throws first in each leg, suggests checkout routes, keeps averages, can
play player 2 itself at five skill levels, takes back the last turn, shows a
statistics page and remembers favourite match set-ups between runs.")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORLEN_PACKAGE_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
  # The libraries the executable links come from dpkg-shlibdeps. Qt's platform plugins are
  # loaded at run time, so shlibdeps cannot see them, and libqt6gui6 only recommends them:
  # without qt6-qpa-plugins the program cannot open a window. Roboto and Material Icons are
  # drawn from Debian's font packages, as its policy asks, rather than from copies of ours.
  # The SQLite driver of Qt SQL is a plugin too, and the match history needs it. The caller
  # speaks through Qt TextToSpeech's flite plugin: offline, with no speech daemon.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "qt6-qpa-plugins, fonts-roboto, fonts-material-design-icons-iconfont, libqt6sql6-sqlite, qt6-speech-flite-plugin")
  include(CPack)
endif()

# Packaging checks look at files and the release build, not at memory: the sanitizer build
# leaves them out.
if(QUORLEN_BUILD_TESTS AND NOT QUORLEN_SANITIZE)
  add_subdirectory(tests/packaging)
endif()
