// SPDX-License-Identifier: MIT
// arpa/inet.h against glibc: inet_aton, inet_addr, inet_pton, inet_ntop and
// inet_ntoa on a table of tricky texts and addresses, then on many
// generated ones (a fixed seed): random addresses rich in zero groups
// written and read back, and random texts over the characters addresses
// are made of. Every text ends right before an unmapped page. Also the
// socket headers' structure layouts and CMSG_NXTHDR's walk, against glibc's.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <string>

#include "guard.h"
#include "inet_compare.h"

namespace {

// The socket headers' structures have glibc's layouts, member by member.
#define SAME_LAYOUT(type, member)                                        \
  static_assert(sizeof(minnow_##type) == sizeof(type));                  \
  static_assert(alignof(minnow_##type) == alignof(type));                \
  static_assert(offsetof(minnow_##type, member) == offsetof(type, member));
SAME_LAYOUT(sockaddr, sa_data)
SAME_LAYOUT(sockaddr_storage, ss_family)
SAME_LAYOUT(sockaddr_in, sin_zero)
SAME_LAYOUT(sockaddr_in6, sin6_scope_id)
SAME_LAYOUT(sockaddr_in6, sin6_addr)
SAME_LAYOUT(sockaddr_un, sun_path)
SAME_LAYOUT(in6_addr, __in6_u)
SAME_LAYOUT(msghdr, msg_flags)
SAME_LAYOUT(msghdr, msg_controllen)
SAME_LAYOUT(msghdr, msg_iovlen)
SAME_LAYOUT(cmsghdr, cmsg_type)
SAME_LAYOUT(iovec, iov_len)
SAME_LAYOUT(linger, l_linger)
SAME_LAYOUT(pollfd, revents)
SAME_LAYOUT(ip_mreq, imr_interface)
SAME_LAYOUT(ipv6_mreq, ipv6mr_interface)
#undef SAME_LAYOUT

const char *const texts[] = {
    // inet_aton's forms and bases; inet_pton's strict dotted decimal.
    "", " ", ".", "0", "1", "127.0.0.1", "255.255.255.255", "256.0.0.0", "1.2.3.256", "0.0.0.0",
    "01.2.3.4", "1.02.3.4", "00.0.0.0", "1.2.3.4.", "1.2.3.4.5", ".1.2.3", "1..2.3", "1.2.3",
    "1.2", "1.65535", "1.65536", "1.2.65535", "1.2.65536", "1.16777215", "1.16777216",
    "4294967295", "4294967296", "18446744073709551616", "99999999999999999999999",
    "0x7f.1", "0X7F.0.0.1", "0x", "0x.1.2.3", "0xg", "0x100.0.0.1", "0xffffffff", "0x100000000",
    "0377.0377.0377.0377", "0400.0.0.1", "08.0.0.1", "09", "017777777777", "037777777777",
    "040000000000", "1.2.3.4 ", "1.2.3.4\t", "1.2.3.4\ngarbage", "1.2.3.4x", "1.2.3.4 x",
    "1.2.3.4\v", "1.2.3.4\f", "1.2.3.4\r", " 1.2.3.4", "+1.2.3.4", "-1.2.3.4", "1.-2.3.4",
    "1.2.3.+4", "1 .2.3.4", "1.2.3.\xe4", "1.2.3.4\xa0", "1.2.3.04", "1.2.3.0x4", "1e3",
    // IPv6: "::", embedded IPv4, group counts, trailing and doubled colons.
    "::", ":::", "::1", "1::", "1::2", ":1::2", "1::2:", "1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8:9",
    "1:2:3:4:5:6:7::", "::2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8::", "::1:2:3:4:5:6:7:8",
    "1:2:3:4::5:6:7", "1::2::3", "1:::2", "12345::", "1234::", "01234::", "0000:0000::",
    "ffff::FFFF", "fFfF:AbCd::", "g::", "::ffff:1.2.3.4", "::1.2.3.4", "::ffff:01.2.3.4",
    "::ffff:1.2.3", "::ffff:1.2.3.4.5", "::ffff:256.1.1.1", "1:2:3:4:5:6:1.2.3.4",
    "1:2:3:4:5:6:7:1.2.3.4", "1:2:3:4:5::1.2.3.4", "::1.2.3.4:5", "1.2.3.4::", "::a.2.3.4",
    "::1234.1.1.1", "::123.1.1.1", "1:2:3:4:5:6:7:.", ":", ":1", "1:", "::%", "fe80::1%eth0",
    "::ffff:0.0.0.0", "::0.0.0.1", "0:0:0:0:0:0:0:0", "0::0", "[::1]", " ::1", "::1 ",
    "1:2:3:4:5:6:7:8 ", "2001:db8::1", "2001:0db8:0000:0000:0000:ff00:0042:8329", "x::",
};

// Addresses whose texts exercise RFC 5952's choices: the first longest run
// of zero groups, a lone zero group left alone, and the IPv4 forms.
const char *const addresses[] = {
    "00000000000000000000000000000000", "00000000000000000000000000000001",
    "00000000000000000000000000000100", "00000000000000000000000001020304",
    "00000000000000000000ffff01020304", "00000000000000000000ffff00000000",
    "00000000000000000000fffe01020304", "00000000000000000001000001020304",
    "00000000000000000000000000010000", "00010000000000000000000000000000",
    "00010000000100000000000000000001", "00010000000000010000000000000001",
    "00010002000300040005000600070008", "00010000000200000003000000040000",
    "00000001000000000000000100000000", "20010db8000000000000ff0000428329",
    "00010000000000010000000000010001", "00000000000100000000000100000000",
    "00010000000000010000000000000001",
    "fe800000000000000000000000000001", "ffffffffffffffffffffffffffffffff",
    "00000000ffff00000000000000000000", "0000000000000000000000000000ffff",
    "000000000000000000000000ffffffff", "00000000000000000000ffffffffffff",
};

void bytes_of(const char *hex_text, unsigned char (&bytes)[16]) {
  for (int i = 0; i < 16; i++) bytes[i] = static_cast<unsigned char>(std::stoi(std::string(hex_text + 2 * i, 2), nullptr, 16));
}

// CMSG_NXTHDR (__cmsg_nxthdr) gives the same next header as glibc's for
// every control buffer size and header length, huge lengths included.
TEST(SocketControl, NextHeaderMatchesGlibcForEveryBufferAndLength) {
  alignas(16) unsigned char buffer[96] = {};
  const size_t huge[] = {~size_t{0}, ~size_t{0} - 7, size_t{1} << 63};
  for (size_t controllen = 0; controllen <= sizeof buffer; controllen++) {
    for (size_t offset = 0; offset + sizeof(cmsghdr) <= controllen; offset += 8) {
      for (size_t length = 0; length < 100 + sizeof huge / sizeof *huge; length++) {
        const size_t cmsg_len = length < 100 ? length : huge[length - 100];
        msghdr host_message = {};
        host_message.msg_control = buffer;
        host_message.msg_controllen = controllen;
        minnow_msghdr mine_message;
        std::memcpy(&mine_message, &host_message, sizeof mine_message);
        cmsghdr *const at = reinterpret_cast<cmsghdr *>(buffer + offset);
        at->cmsg_len = cmsg_len;
        const void *host = __cmsg_nxthdr(&host_message, at);
        const void *mine = minnow___cmsg_nxthdr(&mine_message, reinterpret_cast<minnow_cmsghdr *>(at));
        ASSERT_EQ(mine, host) << "buffer " << controllen << " at " << offset << " length " << cmsg_len;
      }
    }
  }
}

TEST(Inet, TrickyTextsReadAsGlibcReadsThem) {
  for (const char *text : texts) {
    const Guarded g = Guarded::string(text);
    EXPECT_EQ(inet_compare::reading(g.data()), "");
  }
}

TEST(Inet, TrickyAddressesWriteAsGlibcWritesThem) {
  for (const char *hex_text : addresses) {
    unsigned char bytes[16];
    bytes_of(hex_text, bytes);
    EXPECT_EQ(inet_compare::writing(bytes), "");
  }
}

TEST(Inet, GeneratedAddressesAndTextsAgreeWithGlibc) {
  std::mt19937 random(20261217);
  GuardedArea area(256);
  // Addresses of zero, ffff, small and random groups, written by glibc and
  // read back by both.
  static const unsigned kinds[] = {0, 0, 0, 0xffff, 1};
  for (int i = 0; i < 20000; i++) {
    unsigned char bytes[16];
    for (int group = 0; group < 8; group++) {
      const unsigned pick = random() % 6;
      const unsigned value = pick < 5 ? kinds[pick] : random() & 0xffff;
      bytes[2 * group] = static_cast<unsigned char>(value >> 8);
      bytes[2 * group + 1] = static_cast<unsigned char>(value);
    }
    ASSERT_EQ(inet_compare::writing(bytes), "");
    char text[INET6_ADDRSTRLEN];
    ASSERT_NE(inet_ntop(AF_INET6, bytes, text, sizeof text), nullptr);
    ASSERT_EQ(inet_compare::reading(area.place(std::string(text) + '\0')), "");
  }
  // Texts over the characters of addresses, of every length up to 48.
  static const char alphabet[] = "0123456789abcdefABCDEFx.:% ";
  for (int i = 0; i < 200000; i++) {
    std::string text(random() % 49, '0');
    for (char &c : text) c = alphabet[random() % (sizeof alphabet - 1)];
    ASSERT_EQ(inet_compare::reading(area.place(text + '\0')), "");
  }
  // Texts of dotted and colon-separated numbers, which pass more often.
  for (int i = 0; i < 50000; i++) {
    std::string text;
    for (unsigned parts = 1 + random() % 9; parts > 0; parts--) {
      if (!text.empty()) text += random() % 3 != 0 ? "." : ":";
      static const char *const numbers[] = {"0", "1", "255", "256", "0x1f", "017", "00", "ffff", "65535", "4294967295"};
      text += numbers[random() % 10];
    }
    ASSERT_EQ(inet_compare::reading(area.place(text + '\0')), "");
  }
}

}  // namespace
