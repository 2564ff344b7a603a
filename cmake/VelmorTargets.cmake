# Small wrappers so that a library or a test folder is a few lines of CMake.

function(velmor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 warns falsely about std::string internals at -O3 (its bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VELMOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# add_velmor_library(name [QT] DEPENDS dep... SOURCES src...)
# QT: the library uses Qt Widgets; it gets Qt's precompiled headers and AUTOMOC.
function(add_velmor_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPENDS;SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  velmor_warnings(${name})
  if(ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport)
    velmor_qt_target(${name})
  endif()
endfunction()

# add_velmor_test(name [QT] [BOTH_STORES | SERVER_ONLY [SERIAL]] DEPENDS dep... SOURCES src...)
# Plain tests are GoogleTest; QT tests are Qt Test and run offscreen. BOTH_STORES runs the tests a
# second time with the data files on the database server scripts/test starts (label postgresql);
# SERVER_ONLY runs them there only, SERIAL alone (they stop and start that server).
function(add_velmor_test name)
  cmake_parse_arguments(ARG "QT;BOTH_STORES;SERVER_ONLY;SERIAL" "" "DEPENDS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  velmor_warnings(${name})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test)
    velmor_qt_target(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    if(NOT ARG_SERVER_ONLY)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
    endif()
    if(ARG_BOTH_STORES OR ARG_SERVER_ONLY)
      set(serial "")
      if(ARG_SERIAL)
        set(serial RUN_SERIAL TRUE)
      endif()
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "server."
        PROPERTIES ENVIRONMENT "VELMOR_TEST_STORE=server" LABELS postgresql ${serial})
    endif()
  endif()
endfunction()

include(GoogleTest)

# Qt headers change rarely and are heavy. One holder target precompiles them once and every
# Qt target reuses that header: a copy per target costs about 160 MB of disk and a compile each.
add_library(velmor_qt_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/qt_pch.cpp)
target_link_libraries(velmor_qt_pch PUBLIC Qt6::Widgets Qt6::PrintSupport)
velmor_warnings(velmor_qt_pch)
target_precompile_headers(velmor_qt_pch PRIVATE
  <QtCore/QString>
  <QtCore/QObject>
  <QtWidgets/QWidget>
  <QtWidgets/QDialog>
  <QtWidgets/QMainWindow>
  <QtWidgets/QMessageBox>
  <string>
  <vector>)

function(velmor_qt_target target)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_precompile_headers(${target} REUSE_FROM velmor_qt_pch)
endfunction()
