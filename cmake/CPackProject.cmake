# SPDX-License-Identifier: MIT
# Read by cpack for every package it makes. CPackDeb writes the project's summary in front of each
# component's own description, so both packages would begin with the same line; each package's
# description begins with its own summary instead.
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
