# Where the program finds the files it ships with (report layouts in
# output/, pictures in graphics/, the payroll deductions' figures of each
# tax year in tax/) and the fonts it prints with.
#
# The program looks for its data folder by one path, fixed here, from the
# folder it runs from: bin/ to share/torq/ after "cmake --install" (the
# GNUInstallDirs layout a package uses), and the same from app/ in the build
# tree, where share/torq/ links to the checkout's folders. Test programs,
# which run from folders of their own, are given the build's data folder.
include(GNUInstallDirs)

set(TORQ_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/torq)
file(RELATIVE_PATH TORQ_DATA_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/torq")
cmake_path(ABSOLUTE_PATH TORQ_DATA_FROM_PROGRAM BASE_DIRECTORY "${CMAKE_BINARY_DIR}/app"
           NORMALIZE OUTPUT_VARIABLE TORQ_BUILD_DATA_DIR)
file(MAKE_DIRECTORY "${TORQ_BUILD_DATA_DIR}")
foreach(folder output graphics tax)
  if(NOT EXISTS "${TORQ_BUILD_DATA_DIR}/${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${TORQ_BUILD_DATA_DIR}/${folder}"
         SYMBOLIC COPY_ON_ERROR)
  endif()
endforeach()

# The fonts every layout prints with, whatever else the machine has: the
# DejaVu families of the Debian packages fonts-dejavu-core and
# fonts-dejavu-extra, loaded from their files at start.
find_path(TORQ_FONT_DIR DejaVuSansMono.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu /usr/share/fonts/TTF
  NO_DEFAULT_PATH)
if(NOT TORQ_FONT_DIR)
  message(FATAL_ERROR "The DejaVu fonts are missing: install fonts-dejavu-core and "
                      "fonts-dejavu-extra (./torq.sh does).")
endif()

configure_file(${PROJECT_SOURCE_DIR}/cmake/program_paths.h.in
               ${CMAKE_BINARY_DIR}/generated/program_paths.h @ONLY)
add_library(torq_program_paths INTERFACE)
target_include_directories(torq_program_paths INTERFACE ${CMAKE_BINARY_DIR}/generated)

if(NOT TORQ_HEADLESS_ONLY)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/output/ DESTINATION ${TORQ_DATA_INSTALL_DIR}/output)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/graphics/ DESTINATION ${TORQ_DATA_INSTALL_DIR}/graphics)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/tax/ DESTINATION ${TORQ_DATA_INSTALL_DIR}/tax)
endif()
