# The reference reader and writer of the save format, built with mono's C# compiler when it is
# installed: Playtown.dll holds the two record types (so files name the game's library) and
# SavePeer.exe drives the runtime's own serializer. Tests and the benchmark find them in
# ${CMAKE_BINARY_DIR}/peer.
find_program(PLAYTOWN_MCS mcs)
if(PLAYTOWN_MCS)
  set(peer_src ${CMAKE_SOURCE_DIR}/tests/persistence/peer)
  set(peer_out ${CMAKE_BINARY_DIR}/peer)
  add_custom_command(
    OUTPUT ${peer_out}/Playtown.dll ${peer_out}/SavePeer.exe
    COMMAND ${CMAKE_COMMAND} -E make_directory ${peer_out}
    COMMAND ${PLAYTOWN_MCS} -nologo -warnaserror -target:library -out:${peer_out}/Playtown.dll ${peer_src}/MyLevelData.cs
    COMMAND ${PLAYTOWN_MCS} -nologo -warnaserror -r:${peer_out}/Playtown.dll -out:${peer_out}/SavePeer.exe ${peer_src}/SavePeer.cs
    DEPENDS ${peer_src}/MyLevelData.cs ${peer_src}/SavePeer.cs
    COMMENT "Building the save-format peer with mcs")
  add_custom_target(save_peer ALL DEPENDS ${peer_out}/Playtown.dll ${peer_out}/SavePeer.exe)
else()
  message(STATUS "mcs not found: the save-format peer is not built and its tests skip")
endif()
