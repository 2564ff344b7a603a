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

# Most of a unit's compile time goes to the headers it shares with its neighbours (the standard
# library, Qt, the engine) and to the inline code they bring, generated again in every unit. A target
# compiled in batches of its sources pays for them once a batch. Helpers private to a source file must
# therefore have names of their own across the target (an anonymous namespace is shared by the batch).
function(velmor_unity target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(VELMOR_UNITY AND count GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMOR_UNITY_BATCH})
  endif()
endfunction()

# What scripts/sanitized builds: the programs of the tests a sanitized build declares.
if(VELMOR_SANITIZE)
  add_custom_target(velmor_sanitized_tests)
endif()

function(velmor_test_code target)
  target_compile_options(${target} PRIVATE ${VELMOR_TEST_OPTIMIZE})
endfunction()

# moc reads every header a file includes, about a second of processor for each file with Q_OBJECT, and
# ccache does not keep what it writes: a clean clone runs it through a cache of its own that every clone
# shares (cmake/moc_cache.py), when Debian's Python is there to run it.
find_program(VELMOR_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
option(VELMOR_MOC_CACHE "Run moc through the cache every clone shares" ON)
get_target_property(velmor_real_moc Qt6::moc LOCATION)
if(VELMOR_PYTHON AND VELMOR_MOC_CACHE)
  set(VELMOR_CACHED_MOC "${CMAKE_BINARY_DIR}/moc_cached")
  file(CONFIGURE OUTPUT "${VELMOR_CACHED_MOC}" CONTENT
    "#!/bin/sh\nexec \"${VELMOR_PYTHON}\" \"${CMAKE_CURRENT_LIST_DIR}/moc_cache.py\" \"${velmor_real_moc}\" \"${PROJECT_SOURCE_DIR}\" \"$@\"\n")
  file(CHMOD "${VELMOR_CACHED_MOC}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
endif()

function(velmor_automoc target)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  if(VELMOR_CACHED_MOC)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${VELMOR_CACHED_MOC}")
  endif()
endfunction()

# Each unit that uses a precompiled header would have ccache read and hash all of it, over a hundred
# megabytes, to know the unit unchanged: the holder's compile writes a checksum beside the header, which
# ccache reads instead (scripts/build_env.sh turns that on).
function(velmor_pch_checksum holder)
  if(CCACHE_PROGRAM)
    set_target_properties(${holder} PROPERTIES
      CXX_COMPILER_LAUNCHER "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch_checksum.sh;${CCACHE_PROGRAM}")
  endif()
endfunction()

# Every test program parses its framework (GoogleTest or Qt Test) and much of the standard library;
# each kind is precompiled once, by a holder target with the test programs' own options.
function(velmor_test_pch_holder name)
  cmake_parse_arguments(ARG "" "" "LIBS;HEADERS" ${ARGN})
  add_library(${name} STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qt_pch.cpp)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fPIC)
  velmor_warnings(${name})
  velmor_test_code(${name})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  velmor_pch_checksum(${name})
endfunction()

# add_velmor_library(name [QT] DEPENDS dep... SOURCES src...)
# QT: the library uses Qt Widgets; it gets Qt's precompiled headers and AUTOMOC.
function(add_velmor_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPENDS;SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  # Nothing replaces a library's functions from outside it: calls between them need not go through the
  # table that would allow it, and may be inlined (a window's list spent some 2 % of its reading there).
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  endif()
  velmor_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  velmor_warnings(${name})
  if(ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport)
    velmor_qt_target(${name})
  endif()
endfunction()

# A library's test folder: left out of a build of the program alone (-DVELMOR_TESTS=OFF), which then
# needs no GoogleTest.
macro(add_velmor_tests folder)
  if(VELMOR_TESTS)
    add_subdirectory(${folder})
  endif()
endmacro()

function(velmor_sanitized_test_program target)
  if(VELMOR_SANITIZE)
    add_dependencies(velmor_sanitized_tests ${target})
  endif()
endfunction()

# add_velmor_test(name [QT] [BOTH_STORES | SERVER_ONLY [SERIAL]] [LONG] DEPENDS dep... SOURCES src...
#                 [LABELS label...])
# Plain tests are GoogleTest; QT tests are Qt Test and run offscreen. LABELS marks the tests for
# `ctest -L` (the invariant tests, for instance). BOTH_STORES runs the tests a second time with the
# data files on the database server scripts/test starts (label postgresql), a Qt test as a whole;
# SERVER_ONLY runs them
# there only, SERIAL alone (they stop and start that server). LONG (and the label invariant) marks programs
# whose tests run many processes for tens of seconds: CTest starts them first, so that on a clean clone,
# which has no timings of an earlier run, none of them begins last and runs on alone after the rest.
# The QT tests of a folder are compiled into one executable of the folder (velmor_qt_test_group); each
# keeps its CTest test, which runs its class alone.
function(add_velmor_test name)
  cmake_parse_arguments(ARG "QT;BOTH_STORES;SERVER_ONLY;SERIAL;LONG" "" "DEPENDS;SOURCES;LABELS" ${ARGN})
  set(cost "")
  if(ARG_LONG OR "invariant" IN_LIST ARG_LABELS)
    set(cost COST 1000)
  endif()
  # A sanitized build makes and runs only the tests it names.
  set(run ON)
  if(VELMOR_SANITIZE AND NOT name IN_LIST VELMOR_SANITIZE_TESTS)
    set(run OFF)
  endif()
  if(ARG_QT)
    if(NOT run)
      return()
    endif()
    velmor_qt_test_group(group)
    velmor_sanitized_test_program(${group})
    target_sources(${group} PRIVATE ${ARG_SOURCES})
    target_link_libraries(${group} PRIVATE ${ARG_DEPENDS})
    add_test(NAME ${name} COMMAND ${group} ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    if(cost)
      set_tests_properties(${name} PROPERTIES ${cost})
    endif()
    if(ARG_BOTH_STORES)
      add_test(NAME server.${name} COMMAND ${group} ${name})
      set_tests_properties(server.${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMOR_TEST_STORE=server" LABELS "postgresql;${ARG_LABELS}" ${cost})
    endif()
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  velmor_unity(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  velmor_warnings(${name})
  velmor_test_code(${name})
  if(run)
    velmor_sanitized_test_program(${name})
  else()
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  # Position independent as the holder of its precompiled headers, whatever its libraries ask.
  target_compile_options(${name} PRIVATE -fPIC)
  target_precompile_headers(${name} REUSE_FROM velmor_gtest_pch)
  if(run AND NOT ARG_SERVER_ONLY)
    if(ARG_LABELS)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${ARG_LABELS}" ${cost})
    elseif(cost)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${cost})
    else()
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
    endif()
  endif()
  if(run AND (ARG_BOTH_STORES OR ARG_SERVER_ONLY))
    set(serial "")
    if(ARG_SERIAL)
      set(serial RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "server." TEST_LIST ${name}_SERVER_TESTS
      PROPERTIES ENVIRONMENT "VELMOR_TEST_STORE=server" ${serial} ${cost})
    # Discovery flattens a list in its properties, so the labels are set by a file CTest reads after
    # the discovered tests: both, postgresql and the test's own, on every test found.
    set(labels_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_server_labels.cmake")
    file(WRITE "${labels_file}"
      "foreach(t IN LISTS ${name}_SERVER_TESTS)\n"
      "  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"postgresql;${ARG_LABELS}\")\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_file}")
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
velmor_pch_checksum(velmor_qt_pch)

# The precompiled headers and the runner of the test programs, in a build that declares its tests.
if(VELMOR_TESTS)
  set(velmor_std_headers <algorithm> <chrono> <filesystem> <functional> <map> <memory> <optional> <set> <string>
    <string_view> <thread> <vector>)
  # The GoogleTest programs also share the engine, the records they fill and the stock test store (about
  # half of them include it): precompiled too, they take a third less to compile. Named as from the top of the
  # clone, so the header is the same in every clone and ccache serves one clone's units to the next.
  velmor_test_pch_holder(velmor_gtest_pch LIBS GTest::gtest GTest::gmock
    HEADERS <gtest/gtest.h> <gmock/gmock.h> ${velmor_std_headers}
    <dictionary/engine/file.h> <dictionary/globals.h> <dictionary/rounding.h> <dictionary/dbase/dbf_file.h>
    <dictionary/records/articulo.h> <dictionary/records/cabmov.h> <dictionary/records/contacto.h>
    <dictionary/records/detmov.h> <dictionary/records/kardex.h> <dictionary/records/linea.h>
    <dictionary/records/unidades.h> <warehouse/documents/tests/support/stock_test_store.h>)
  target_include_directories(velmor_gtest_pch PRIVATE ${PROJECT_SOURCE_DIR})
  # Qt Test's own headers stay out: they read a folder name that each test program defines apart.
  velmor_test_pch_holder(velmor_qt_test_pch LIBS Qt6::Widgets Qt6::PrintSupport
    HEADERS <QtCore/QString> <QtCore/QObject> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QUrl> <QtCore/QUuid>
    <QtCore/QCborValue> <QtCore/QAbstractItemModel> <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QMainWindow>
    <QtWidgets/QMessageBox> <QtWidgets/QApplication> <QtWidgets/QLineEdit> <QtWidgets/QTableView> ${velmor_std_headers})

  # Every window test parses the same headers (Qt, Qt Test, the window kinds and the engine) and compiles
  # the same templates over them, and is linked and moc'ed as a program of its own: compiled as one unit
  # with the rest of its folder, in one executable, a window test costs about half as much to build. The
  # executable's first argument names the test to run (shell/support/tests/qt_test_program.h).
  add_library(velmor_qt_test_runner STATIC ${PROJECT_SOURCE_DIR}/shell/support/tests/qt_test_runner.cpp
    ${PROJECT_SOURCE_DIR}/shell/support/tests/qt_test_program.h)
  target_include_directories(velmor_qt_test_runner PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(velmor_qt_test_runner PUBLIC Qt6::Widgets Qt6::Test)
  velmor_warnings(velmor_qt_test_runner)
  velmor_test_code(velmor_qt_test_runner)
endif()

# Sets `out` to the window-test executable of the current folder, made on the first call:
# tst_qt_<folder>, as warehouse/documents/tests gives tst_qt_warehouse_documents.
function(velmor_qt_test_group out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/tests$" "" folder "${folder}")
  string(REPLACE "/" "_" folder "${folder}")
  set(group tst_qt_${folder})
  if(NOT TARGET ${group})
    add_executable(${group})
    # One batch for the whole folder: two tests' classes or helpers of one name would otherwise meet only
    # in the linker, which keeps one of them for both, silently; in one unit they fail the compile.
    set_target_properties(${group} PROPERTIES UNITY_BUILD ${VELMOR_UNITY} UNITY_BUILD_BATCH_SIZE 0)
    target_link_libraries(${group} PRIVATE velmor_qt_test_runner)
    velmor_warnings(${group})
    velmor_test_code(${group})
    # GCC warns of a class whose member's type lies in an anonymous namespace when the class is in an
    # included file, as a header's class would differ in every unit; the folder's unit includes each
    # test's source once, as the test's own unit did.
    target_compile_options(${group} PRIVATE -Wno-subobject-linkage)
    velmor_automoc(${group})
    target_precompile_headers(${group} REUSE_FROM velmor_qt_test_pch)
    # Each test includes its own moc file, so the one AUTOMOC compiles beside them is empty: loading
    # the precompiled headers would be all its cost.
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${group}_autogen/mocs_compilation.cpp"
      TARGET_DIRECTORY ${group} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  set(${out} ${group} PARENT_SCOPE)
endfunction()

function(velmor_qt_target target)
  velmor_automoc(${target})
  target_precompile_headers(${target} REUSE_FROM velmor_qt_pch)
endfunction()
