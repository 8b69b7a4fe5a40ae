# Every library comes from Debian's packages (scripts/install-deps.sh). An
# Android NDK build (engine/android, not made here) takes EGL, GL ES 2 and
# JNI from the NDK and finds the others built for the phone's ABI on its
# find root path.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
if(ANDROID)
  set(GAME_EGL EGL)
  set(GAME_GLES2 GLESv2)
else()
  # EGL and GL ES 2 only: FindOpenGL would also ask for GLVND's desktop GL.
  pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
  pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
  set(GAME_EGL PkgConfig::EGL)
  set(GAME_GLES2 PkgConfig::GLESV2)
  find_package(SDL2 REQUIRED CONFIG)
  find_package(SDL2_mixer REQUIRED CONFIG)
  # The JVM part only: the headless JDK has no AWT.
  find_package(JNI REQUIRED COMPONENTS JVM)
  find_package(Java REQUIRED COMPONENTS Development)
endif()
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)
find_package(pugixml REQUIRED CONFIG)
find_package(cJSON REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
pkg_check_modules(CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)
find_package(CURL REQUIRED)
if(GAME_BUILD_TESTS AND NOT ANDROID)
  find_package(GTest REQUIRED)
  # The account-server client's tests run a TLS server of their own.
  find_package(OpenSSL REQUIRED)
endif()
if(GAME_BUILD_BENCH AND NOT ANDROID)
  find_package(benchmark REQUIRED)
endif()
