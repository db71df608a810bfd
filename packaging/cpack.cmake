# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the packages of every system say alike: their name, who makes them, what the program is and
# where it lives; the programs in them are stripped. Set before each system's packaging
# (packaging/CMakeLists.txt, packaging/windows/CMakeLists.txt) adds its own and includes CPack.
set(CPACK_PACKAGE_NAME vesoran)
set(CPACK_PACKAGE_VENDOR "The Vesoran developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mass converter with a Russian interface")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/vesoran/vesoran")
set(CPACK_STRIP_FILES ON)
