// SPDX-License-Identifier: MIT
// The few pieces of the C++ library's compiled part (libstdc++.so) that its
// header-only code links against, so that std::map, std::set and
// std::string work on minnow:
//
//  - the red-black tree's balancing and stepping, which every std::map,
//    std::set, std::multimap and std::multiset calls out of line (written
//    here from the textbook algorithm, on the library's node layout and its
//    header node: the header's parent is the root, its left the leftmost
//    node, its right the rightmost, and it is the only red node whose
//    grandparent is itself);
//  - std::string (std::basic_string<char>) and std::allocator<char>, which
//    the library's headers declare as instantiated in the compiled library
//    (extern template) up to C++17: they are instantiated here, from the
//    same headers the program compiles with.
//
// This file is compiled against the compiler's own C++ headers, as a user's
// C++ program on minnow is, at C++17 (the level of those instantiations).

#include <map>
#include <string>

namespace {

using Node = std::_Rb_tree_node_base;
constexpr std::_Rb_tree_color red = std::_S_red;
constexpr std::_Rb_tree_color black = std::_S_black;

bool is_black(const Node *node) { return node == nullptr || node->_M_color == black; }

// The header is red, and its parent (the root) has the header as parent;
// the root, the only other node in that cycle, is black.
bool is_header(const Node *node) { return node->_M_color == red && node->_M_parent->_M_parent == node; }

Node *leftmost_below(Node *node) {
  while (node->_M_left != nullptr) node = node->_M_left;
  return node;
}

Node *rightmost_below(Node *node) {
  while (node->_M_right != nullptr) node = node->_M_right;
  return node;
}

Node *step_forward(Node *node) {
  if (node->_M_right != nullptr) return leftmost_below(node->_M_right);
  // Up to the first ancestor whose left subtree holds the node; past the
  // rightmost node, that is the header (the end).
  Node *up = node->_M_parent;
  while (!is_header(up) && node == up->_M_right) {
    node = up;
    up = up->_M_parent;
  }
  return up;
}

Node *step_back(Node *node) {
  if (is_header(node)) return node->_M_right;  // before the end: the rightmost node
  if (node->_M_left != nullptr) return rightmost_below(node->_M_left);
  Node *up = node->_M_parent;
  while (node == up->_M_left) {
    node = up;
    up = up->_M_parent;
  }
  return up;
}

// Puts child where node was under node's parent (or as the root).
void replace_child(Node *node, Node *child, Node *&root) {
  Node *parent = node->_M_parent;
  if (node == root) {
    root = child;
  } else if (node == parent->_M_left) {
    parent->_M_left = child;
  } else {
    parent->_M_right = child;
  }
  if (child != nullptr) child->_M_parent = parent;
}

// The node's right child takes its place; the node becomes its left child.
void rotate_left(Node *node, Node *&root) {
  Node *child = node->_M_right;
  node->_M_right = child->_M_left;
  if (child->_M_left != nullptr) child->_M_left->_M_parent = node;
  replace_child(node, child, root);
  child->_M_left = node;
  node->_M_parent = child;
}

void rotate_right(Node *node, Node *&root) {
  Node *child = node->_M_left;
  node->_M_left = child->_M_right;
  if (child->_M_right != nullptr) child->_M_right->_M_parent = node;
  replace_child(node, child, root);
  child->_M_right = node;
  node->_M_parent = child;
}

// After an insertion: node is red, and so may be its parent.
void repair_after_insert(Node *node, Node *&root) {
  while (node != root && node->_M_parent->_M_color == red) {
    Node *parent = node->_M_parent;
    Node *grandparent = parent->_M_parent;  // exists: a red parent is never the root
    const bool on_left = parent == grandparent->_M_left;
    Node *uncle = on_left ? grandparent->_M_right : grandparent->_M_left;
    if (!is_black(uncle)) {
      // Both red: push the red up two levels.
      parent->_M_color = black;
      uncle->_M_color = black;
      grandparent->_M_color = red;
      node = grandparent;
      continue;
    }
    // A black uncle: at most two rotations end it.
    if (node == (on_left ? parent->_M_right : parent->_M_left)) {
      on_left ? rotate_left(parent, root) : rotate_right(parent, root);
      parent = node;
    }
    parent->_M_color = black;
    grandparent->_M_color = red;
    on_left ? rotate_right(grandparent, root) : rotate_left(grandparent, root);
    break;
  }
  root->_M_color = black;
}

// After a black node left the tree: the path through node (possibly empty,
// under parent) lacks one black node.
void repair_after_erase(Node *node, Node *parent, Node *&root) {
  while (node != root && is_black(node)) {
    const bool on_left = node == parent->_M_left;
    Node *sibling = on_left ? parent->_M_right : parent->_M_left;  // never empty here
    if (sibling->_M_color == red) {
      sibling->_M_color = black;
      parent->_M_color = red;
      on_left ? rotate_left(parent, root) : rotate_right(parent, root);
      sibling = on_left ? parent->_M_right : parent->_M_left;
    }
    Node *near = on_left ? sibling->_M_left : sibling->_M_right;
    Node *far = on_left ? sibling->_M_right : sibling->_M_left;
    if (is_black(near) && is_black(far)) {
      // The sibling gives up a black too; the shortage moves up.
      sibling->_M_color = red;
      node = parent;
      parent = parent->_M_parent;
      continue;
    }
    if (is_black(far)) {
      near->_M_color = black;
      sibling->_M_color = red;
      on_left ? rotate_right(sibling, root) : rotate_left(sibling, root);
      far = sibling;
      sibling = on_left ? parent->_M_right : parent->_M_left;
    }
    sibling->_M_color = parent->_M_color;
    parent->_M_color = black;
    far->_M_color = black;
    on_left ? rotate_left(parent, root) : rotate_right(parent, root);
    node = root;
  }
  if (node != nullptr) node->_M_color = black;
}

}  // namespace

namespace std {

_Rb_tree_node_base *_Rb_tree_increment(_Rb_tree_node_base *node) throw() { return step_forward(node); }

const _Rb_tree_node_base *_Rb_tree_increment(const _Rb_tree_node_base *node) throw() {
  return step_forward(const_cast<Node *>(node));
}

_Rb_tree_node_base *_Rb_tree_decrement(_Rb_tree_node_base *node) throw() { return step_back(node); }

const _Rb_tree_node_base *_Rb_tree_decrement(const _Rb_tree_node_base *node) throw() {
  return step_back(const_cast<Node *>(node));
}

// Links node as the left or right child of parent (the header for the
// first node of a tree), keeps the header's leftmost and rightmost, and
// rebalances.
void _Rb_tree_insert_and_rebalance(const bool insert_left, _Rb_tree_node_base *node,
                                   _Rb_tree_node_base *parent, _Rb_tree_node_base &header) throw() {
  node->_M_parent = parent;
  node->_M_left = nullptr;
  node->_M_right = nullptr;
  node->_M_color = red;
  if (insert_left) {
    parent->_M_left = node;  // the header's left: the leftmost node of a new tree
    if (parent == &header) {
      header._M_parent = node;
      header._M_right = node;
    } else if (parent == header._M_left) {
      header._M_left = node;
    }
  } else {
    parent->_M_right = node;
    if (parent == header._M_right) header._M_right = node;
  }
  repair_after_insert(node, header._M_parent);
}

// Unlinks node from the tree, keeps the header's root, leftmost and
// rightmost, rebalances, and returns the node for the caller to free.
_Rb_tree_node_base *_Rb_tree_rebalance_for_erase(_Rb_tree_node_base *const node,
                                                 _Rb_tree_node_base &header) throw() {
  Node *&root = header._M_parent;
  if (node == header._M_left) {
    header._M_left = node->_M_right != nullptr ? leftmost_below(node->_M_right) : node->_M_parent;
  }
  if (node == header._M_right) {
    header._M_right = node->_M_left != nullptr ? rightmost_below(node->_M_left) : node->_M_parent;
  }

  Node *child;         // what moves into the place left empty
  Node *child_parent;  // its parent afterwards (child may be empty)
  _Rb_tree_color removed;
  if (node->_M_left == nullptr || node->_M_right == nullptr) {
    child = node->_M_left != nullptr ? node->_M_left : node->_M_right;
    child_parent = node->_M_parent;
    removed = node->_M_color;
    replace_child(node, child, root);
  } else {
    // Two children: the successor, which has no left child, takes the
    // node's place and colour; its own place is the one left empty.
    Node *successor = leftmost_below(node->_M_right);
    removed = successor->_M_color;
    child = successor->_M_right;
    if (successor->_M_parent == node) {
      child_parent = successor;
    } else {
      child_parent = successor->_M_parent;
      replace_child(successor, child, root);
      successor->_M_right = node->_M_right;
      successor->_M_right->_M_parent = successor;
    }
    replace_child(node, successor, root);
    successor->_M_left = node->_M_left;
    successor->_M_left->_M_parent = successor;
    successor->_M_color = node->_M_color;
  }
  if (removed == black) repair_after_erase(child, child_parent, root);
  return node;
}

// The black nodes from node up to root, both included (the library's
// consistency check).
unsigned int _Rb_tree_black_count(const _Rb_tree_node_base *node, const _Rb_tree_node_base *root) throw() {
  unsigned int count = 0;
  for (; node != nullptr; node = node == root ? nullptr : node->_M_parent) {
    if (node->_M_color == black) count++;
  }
  return count;
}

template class allocator<char>;
template class basic_string<char>;

}  // namespace std
