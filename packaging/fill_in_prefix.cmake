# Run while installing: fills in the desktop entry and the manual pages with the folders of the prefix being
# installed to, and compresses the manuals. The caller sets NORVANTA_SOURCE_DIR, NORVANTA_FILLED_DIR,
# NORVANTA_APP_ID, NORVANTA_DATA_SUBDIR, NORVANTA_HELPER_SUBDIR, NORVANTA_APPLICATIONS_SUBDIR, PROJECT_VERSION
# and NORVANTA_RELEASE_DATE.
cmake_path(ABSOLUTE_PATH NORVANTA_DATA_SUBDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE NORVANTA_DATA_DIR)
cmake_path(ABSOLUTE_PATH NORVANTA_HELPER_SUBDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE NORVANTA_HELPER_DIR)
cmake_path(ABSOLUTE_PATH NORVANTA_APPLICATIONS_SUBDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE NORVANTA_APPLICATIONS_DIR)

configure_file(${NORVANTA_SOURCE_DIR}/${NORVANTA_APP_ID}.desktop.in ${NORVANTA_FILLED_DIR}/${NORVANTA_APP_ID}.desktop
               @ONLY)
foreach(page IN ITEMS norvanta norvanta-mkdb)
  configure_file(${NORVANTA_SOURCE_DIR}/${page}.1.in ${NORVANTA_FILLED_DIR}/${page}.1 @ONLY)
  # -n: no name or time stamp in the gzip header, so the same page compresses to the same bytes.
  execute_process(COMMAND gzip -9 -n -c ${NORVANTA_FILLED_DIR}/${page}.1 OUTPUT_FILE ${NORVANTA_FILLED_DIR}/${page}.1.gz
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
