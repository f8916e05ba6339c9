#pragma once

#include <libssh/libssh.h>

#include <string>

namespace tabvane {

// What the user is shown of an SSH server's host key: its SHA-256
// fingerprint as hexadecimal bytes separated by ":" and its length in bits
// (0 when the key type is not known).
struct HostKeyFacts {
    std::string fingerprint;
    int bits = 0;
};

// Raises Error when the key cannot be read.
HostKeyFacts DescribeHostKey(ssh_key key);

// The question asked before an unknown host key is accepted:
// "The authenticity of server can not be verified.\r\n" ... "Are you sure
// you want to continue connecting?".
std::string HostKeyQuestion(const HostKeyFacts& facts);

}  // namespace tabvane
