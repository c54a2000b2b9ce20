# Writes which certificate signs the Windows release (its SHA-256, and the
# timestamp server), or that none does, to OUTPUT, changing the file only
# when that changes, so that the release's files are signed again (or
# copied unsigned again) exactly when the signing changes:
#   cmake -DOUTPUT=<file> -P signing_identity.cmake
# from the environment that cmake/sign.sh reads. The password is not part of
# it: only the certificate file's contents are.
cmake_minimum_required(VERSION 3.25)
if(NOT OUTPUT)
  message(FATAL_ERROR "signing_identity.cmake needs -DOUTPUT=...")
endif()
if("$ENV{POKONA_SIGNING_CERT}" STREQUAL "")
  set(identity "unsigned\n")
else()
  if(NOT EXISTS "$ENV{POKONA_SIGNING_CERT}")
    message(FATAL_ERROR "POKONA_SIGNING_CERT names no file: $ENV{POKONA_SIGNING_CERT}")
  endif()
  file(SHA256 "$ENV{POKONA_SIGNING_CERT}" certificate)
  set(identity "certificate ${certificate}\ntimestamp $ENV{POKONA_SIGNING_TIMESTAMP}\n")
endif()
file(WRITE "${OUTPUT}.new" "${identity}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
