# SPDX-License-Identifier: MIT
# Read by CPack before it packs: the time the build wrote down
# (TickwerkSourceDate.cmake), for what CPack and the tools it runs write:
# the packages' file dates and the Windows program's header, which strip
# writes anew. A zip holds local times: UTC's, whatever the machine's zone.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_TICKWERK_SOURCE_DATE_EPOCH})
endif()
set(ENV{TZ} UTC0)
